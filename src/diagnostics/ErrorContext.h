#pragma once

#include "platform/Status.h"

#include <QString>

// Where a procedure is and what it is doing, for the reports of its failed
// steps. A procedure states its context once and runs its steps through it: a
// failed step is reported and the procedure goes on with the next one.
class ErrorContext
{
public:
    ErrorContext(const QString &module, const QString &method, const QString &task,
                 const QString &argumentNames = QString(),
                 const QString &argumentValues = QString());

    void setTask(const QString &task) { m_task = task; }
    QString task() const { return m_task; }

    // Reports a failed step; true when the step succeeded.
    bool check(const Status &status);

    // The value of a step, reported if the step failed.
    template <typename T>
    T value(const Result<T> &result)
    {
        check(result.status);
        return result.value;
    }

    // A failed test counts as passed: it is reported and the guarded steps run.
    bool test(const Result<bool> &result) { return check(result.status) ? result.value : true; }

    void report(qint32 number, const QString &description);

private:
    QString m_module;
    QString m_method;
    QString m_task;
    QString m_argumentNames;
    QString m_argumentValues;
};
