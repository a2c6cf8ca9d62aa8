#pragma once

#include <QListView>
#include <QString>
#include <QStringList>

class QStringListModel;

// The list of input folders. It holds the folders as one string list, with
// no object per row, so a project of hundreds of thousands of folders loads
// in little more than the time and memory of its text.
class InputFolderList : public QListView
{
    Q_OBJECT

public:
    explicit InputFolderList(QWidget *parent = nullptr);

    int count() const;
    QString text(int row) const;
    QStringList folders() const;
    void addItem(const QString &folder);
    void addItems(const QStringList &folders);
    void clear();
    void removeRow(int row);

    // The first selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);
    // -1 leaves no row current.
    void setCurrentRow(int row);
    QRect rowRect(int row) const;

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    QStringListModel *m_model = nullptr;
};
