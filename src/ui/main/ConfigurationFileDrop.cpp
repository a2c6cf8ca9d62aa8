#include "ui/main/ConfigurationFileDrop.h"

#include "ui/picker/LoadConfigurationFile.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

ConfigurationFileDrop::ConfigurationFileDrop(QWidget *window,
                                             std::function<void(const QString &)> load)
    : QObject(window)
    , m_load(std::move(load))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget *control : window->findChildren<QWidget *>())
        control->installEventFilter(this);
}

QString ConfigurationFileDrop::droppedFile(const QMimeData *data)
{
    // Several files at once would leave it open which one the window shows.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !isConfigurationFileName(url.toLocalFile()))
        return QString();
    return url.toLocalFile();
}

bool ConfigurationFileDrop::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drag = static_cast<QDropEvent *>(event);
        // Dragged text stays the text boxes' own business; dragged files are
        // ours, and only a configuration file is taken.
        if (!drag->mimeData() || !drag->mimeData()->hasUrls())
            return false;
        const QString file = droppedFile(drag->mimeData());
        if (file.isEmpty()) {
            drag->ignore();
            return true;
        }
        drag->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            // The source waits for the drop to end, so the load and any report
            // it shows come after.
            QMetaObject::invokeMethod(
                this, [this, file] { m_load(file); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}
