/*
 * This class holds a procedure's module, method, task and argument texts, and adds them to each
 * failure it passes to ReportError. check and report are the only ways out, and check is silent
 * for a successful Status.
 */
#include "diagnostics/ErrorContext.h"

#include "diagnostics/ErrorReporter.h"

ErrorContext::ErrorContext(const QString &module, const QString &method, const QString &task,
                           const QString &argumentNames, const QString &argumentValues)
    : m_module(module)
    , m_method(method)
    , m_task(task)
    , m_argumentNames(argumentNames)
    , m_argumentValues(argumentValues)
{}

bool ErrorContext::check(const Status &status)
{
    if (status.isOk())
        return true;
    // The number and description come from the failed step, and the rest from the context as it is
    // at that moment, task included.
    report(status.number(), status.description());
    return false;
}

void ErrorContext::report(qint32 number, const QString &description)
{
    ReportError(number, description, m_module, m_method, m_argumentNames, m_argumentValues, m_task);
}
