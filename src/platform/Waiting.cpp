#include "platform/Waiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace Waiting {

namespace {
Notice current;
bool told = false;
} // namespace

NoticeScope::NoticeScope(Notice notice)
    : m_before(std::move(current))
{
    current = std::move(notice);
}

NoticeScope::~NoticeScope()
{
    over();
    current = std::move(m_before);
}

void pause(int milliseconds, const QString &what)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        QThread::msleep(ulong(milliseconds));
        return;
    }
    if (!told && current) {
        told = true;
        current(what);
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void over()
{
    if (told && current)
        current(QString());
    told = false;
}

} // namespace Waiting
