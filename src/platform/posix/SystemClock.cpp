/*
 * Gives today's date and the current time as long text formatted by the system locale.
 */
#include "platform/posix/SystemClock.h"

#include <QDateTime>
#include <QLocale>

QString SystemClock::longDate() const
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
}

QString SystemClock::longTime() const
{
    return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}
