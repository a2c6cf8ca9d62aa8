#pragma once

#include "platform/Status.h"

#include <QTreeWidget>

// A folder list: the open folder with the folders above it and, below it, its
// sub-folders. A double click or Enter opens a folder; highlighting one does not.
class FolderList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    // The open folder's full path.
    QString path() const { return m_path; }

    // Opens the folder. A folder that is missing or cannot be listed fails
    // and the list stays where it was. Opening the open folder changes nothing.
    Status setPath(const QString &path);

Q_SIGNALS:
    void pathChanged();

protected:
    void drawBranches(QPainter *painter, const QRect &rect,
                      const QModelIndex &index) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openItem(QTreeWidgetItem *item);
    void fill(const QStringList &texts, const QStringList &paths, const QStringList &subfolders);

    QString m_path;
};
