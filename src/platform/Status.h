#pragma once

#include <QString>

// The outcome of one platform operation: success, or the failure's number and
// description as the operation gave them.
class Status
{
public:
    static Status ok() { return Status(); }
    static Status failed(qint32 number, const QString &description)
    {
        Status status;
        status.m_failed = true;
        status.m_number = number;
        status.m_description = description;
        return status;
    }
    // The failure described by the C library's errno value.
    static Status fromErrno(int error);

    bool isOk() const { return !m_failed; }
    qint32 number() const { return m_number; }
    QString description() const { return m_description; }

private:
    bool m_failed = false;
    qint32 m_number = 0;
    QString m_description;
};

template <typename T>
struct Result
{
    T value{};
    Status status;

    bool isOk() const { return status.isOk(); }
};
