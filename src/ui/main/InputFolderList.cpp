/*
 * Keeps the input folders in one PackedTexts inside a private list model, which the view reads
 * through PlainRowModel's rows and rowText hooks. The list widget forwards adds, clears and
 * removals to that model. The model announces each change with Qt's begin and end notifications.
 * The widget also re-emits the selection model's current-row changes as plain row numbers.
 */
#include "ui/main/InputFolderList.h"

#include "ui/main/PlainRowModel.h"

#include <QItemSelectionModel>

// Rows read straight out of the packed folders.
class InputFolderModel : public PlainRowModel
{
public:
    using PlainRowModel::PlainRowModel;

    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // Refuses a child parent, a negative row, a zero count or a range past the end. For
        // example, row 3 with count 2 on four folders is refused, and nothing is removed.
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_folders.size())
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        // Removes at the same row count times, since each removal moves the later folders up by
        // one.
        for (int removed = 0; removed < count; ++removed)
            m_folders.removeAt(row);
        endRemoveRows();
        return true;
    }

    const PackedTexts &folders() const { return m_folders; }

    void append(const QString &folder)
    {
        const int row = int(m_folders.size());
        beginInsertRows(QModelIndex(), row, row);
        m_folders << folder;
        endInsertRows();
    }

    // One reset rather than a signal per row.
    void reset(const PackedTexts &folders)
    {
        beginResetModel();
        m_folders = folders;
        endResetModel();
    }

protected:
    int rows() const override { return int(m_folders.size()); }
    QString rowText(int row) const override { return m_folders.at(row); }

private:
    PackedTexts m_folders;
};

InputFolderList::InputFolderList(QWidget *parent)
    : PlainRowList(new InputFolderModel, parent)
    , m_model(static_cast<InputFolderModel *>(model()))
{
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { Q_EMIT currentRowChanged(current.row()); });
}

int InputFolderList::count() const
{
    return m_model->rowCount();
}

QString InputFolderList::text(int row) const
{
    return m_model->index(row).data().toString();
}

const PackedTexts &InputFolderList::folders() const
{
    return m_model->folders();
}

void InputFolderList::addItem(const QString &folder)
{
    m_model->append(folder);
}

// Nothing is selected afterwards.
void InputFolderList::addItems(const PackedTexts &folders)
{
    if (folders.isEmpty())
        return;
    // Joins the old and new folders into a copy and resets once, so a bulk load sends one reset
    // rather than one insert notification per folder. The reset also drops the selection.
    PackedTexts all = m_model->folders();
    all.append(folders);
    m_model->reset(all);
}

void InputFolderList::clear()
{
    m_model->reset(PackedTexts());
}

void InputFolderList::removeRow(int row)
{
    // A row out of range is refused by removeRows and changes nothing.
    m_model->removeRows(row, 1);
}
