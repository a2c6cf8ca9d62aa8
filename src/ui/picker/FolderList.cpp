/*
 * Shows one open folder as a chain of items from its root down to it, with that folder's
 * sub-folders as children of the last item in the chain. setPath splits the path with ancestry
 * into shown texts and full paths. It then checks through the platform file system that the folder
 * exists and can be listed, and only then stores m_path, rebuilds the items in fill and emits
 * pathChanged. Every item keeps its full path under PathRole, so a double click or Enter on any
 * item goes back through setPath.
 */
#include "ui/picker/FolderList.h"

#include "platform/Platform.h"
#include "ui/picker/PickerPaths.h"

#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>

namespace {

// Each item's full path, stored by fill and read back by openItem.
constexpr int PathRole = Qt::UserRole;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The folders from the root down to the path, as shown and as full paths. A
// relative path is taken from the program's current folder.
void ancestry(const QString &path, QStringList &texts, QStringList &paths)
{
    QString rest = path;
    QString root;
    // A drive letter is the root, e.g. "d:\docs\..\x" gives root "D:\" and rest "docs\..\x", which
    // the loop below turns into texts "D:\", "x" and paths "D:\", "D:\x".
    if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':')) {
        root = rest.left(2).toUpper() + QLatin1Char('\\');
        rest = rest.mid(2);
    } else if (rest.size() >= 2 && isSeparator(rest.at(0)) && isSeparator(rest.at(1))) {
        // A network share: its server and share name together are its root.
        const QStringList parts =
            rest.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
        // "\\srv\share\a" splits into srv, share and a, so the root is "\\srv\share" and the rest
        // is "a"; a path naming only a server makes a root of the server alone.
        root = QStringLiteral("\\\\") + parts.mid(0, 2).join(QLatin1Char('\\'));
        rest = parts.mid(2).join(QLatin1Char('\\'));
    } else if (!rest.isEmpty() && isSeparator(rest.at(0))) {
        // A leading single separator, "/" or "\", is the root by itself.
        root = rest.left(1);
    } else {
        // QDir::currentPath is absolute, so the recursive call takes one of the branches above and
        // recurses no further.
        ancestry(QDir::currentPath() + QLatin1Char('/') + rest, texts, paths);
        return;
    }

    texts << root;
    paths << root;
    const QStringList parts =
        rest.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        // ".." drops the last folder but never the root, so "C:\..\.." stays at "C:\".
        if (part == QLatin1String("..")) {
            if (texts.size() > 1) {
                texts.removeLast();
                paths.removeLast();
            }
            continue;
        }
        texts << part;
        // Each path is built from the one before it, so join picks the separator that suits the
        // root's form.
        paths << PickerPaths::join(paths.last(), part);
    }
}

} // namespace

FolderList::FolderList(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // Each level steps right by two average characters, so the chain reads as a descent even with
    // no branch marks drawn.
    setIndentation(fontMetrics().averageCharWidth() * 2);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderList::openItem);
}

// The path is always shown whole; there is nothing to fold, so no branch
// marks are drawn.
void FolderList::drawBranches(QPainter *, const QRect &, const QModelIndex &) const {}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    // Enter on the highlighted item opens it instead of passing the key to the tree's own
    // handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openItem(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FolderList::openItem(QTreeWidgetItem *item)
{
    // A folder that has gone since it was listed is simply not opened.
    setPath(item->data(0, PathRole).toString());
}

// ancestry always adds a root, so paths is never empty and last() is the normalized folder;
// comparing it rather than the argument makes "C:\x\." equal to an open "C:\x". Both failures
// return before any state changes.
Status FolderList::setPath(const QString &path)
{
    QStringList texts;
    QStringList paths;
    ancestry(path, texts, paths);
    const QString folder = paths.last();
    if (folder == m_path)
        return Status::ok();
    if (!Platform::fileSystem().folderExists(folder))
        return Status::failed(76, QStringLiteral("Path not found"));
    const Result<QStringList> subfolders = Platform::fileSystem().listFolders(folder);
    if (!subfolders.isOk())
        return subfolders.status;

    // m_path is set before fill, because fill builds each child's path from it.
    m_path = folder;
    fill(texts, paths, subfolders.value);
    Q_EMIT pathChanged();
    return Status::ok();
}

// Rebuilds the whole tree: each step of the chain becomes the only child of the step before it and
// is shown open. The sub-folders are then added in one call under the last step and shown closed.
void FolderList::fill(const QStringList &texts, const QStringList &paths,
                      const QStringList &subfolders)
{
    setUpdatesEnabled(false);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);

    QTreeWidgetItem *parent = nullptr;
    for (qsizetype step = 0; step < texts.size(); ++step) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, texts.at(step));
        item->setData(0, PathRole, paths.at(step));
        item->setIcon(0, open);
        item->setExpanded(true);
        parent = item;
    }

    QList<QTreeWidgetItem *> children;
    children.reserve(subfolders.size());
    for (const QString &name : subfolders) {
        auto *child = new QTreeWidgetItem;
        child->setText(0, name);
        child->setData(0, PathRole, PickerPaths::join(m_path, name));
        child->setIcon(0, closed);
        children << child;
    }
    // parent is non-null here because texts holds at least the root.
    parent->addChildren(children);
    parent->setExpanded(true);

    // The open folder becomes current, so Enter on it reaches setPath, which returns at once for
    // the open folder.
    setCurrentItem(parent);
    scrollToItem(parent);
    setUpdatesEnabled(true);
}
