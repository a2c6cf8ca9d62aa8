#include "ui/picker/FileList.h"

#include "platform/Platform.h"

#include <QEvent>
#include <QScopedValueRollback>

FileList::FileList(QWidget *parent)
    : QListWidget(parent)
{
    // A folder may hold a hundred thousand files; rows of one height are laid
    // out without measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &FileList::selectionChangedByUser);
    // A click on the file already selected changes no selection, yet chooses
    // it again after the name box was edited.
    connect(this, &QListWidget::itemClicked, this, &FileList::fileChosen);
}

void FileList::selectionChangedByUser()
{
    if (m_handlingUser)
        Q_EMIT fileChosen();
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    const QScopedValueRollback handling(m_handlingUser, true);
    QListWidget::keyPressEvent(event);
}

bool FileList::viewportEvent(QEvent *event)
{
    const QScopedValueRollback handling(m_handlingUser, event->isPointerEvent());
    return QListWidget::viewportEvent(event);
}

Status FileList::setPath(const QString &path)
{
    if (path == m_path)
        return Status::ok();
    m_path = path;
    return reload();
}

Status FileList::setPattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return Status::ok();
    m_pattern = pattern;
    return m_path.isEmpty() ? Status::ok() : reload();
}

QString FileList::selectedFileName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

Status FileList::reload()
{
    const Result<QStringList> files = Platform::fileSystem().listFiles(m_path, m_pattern);
    setUpdatesEnabled(false);
    clear();
    addItems(files.value);
    setUpdatesEnabled(true);
    return files.status;
}
