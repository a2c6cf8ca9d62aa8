#include "ui/main/InputFolderList.h"

#include <QItemSelectionModel>
#include <QStringListModel>

InputFolderList::InputFolderList(QWidget *parent)
    : QListView(parent)
    , m_model(new QStringListModel(this))
{
    setModel(m_model);
    // Every row is one line of text: measuring each of a long list would
    // cost more than loading it.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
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

QStringList InputFolderList::folders() const
{
    return m_model->stringList();
}

void InputFolderList::addItem(const QString &folder)
{
    const int row = count();
    m_model->insertRows(row, 1);
    m_model->setData(m_model->index(row), folder);
}

// One reset rather than a signal per row; nothing is selected afterwards.
void InputFolderList::addItems(const QStringList &folders)
{
    if (folders.isEmpty())
        return;
    m_model->setStringList(count() == 0 ? folders : m_model->stringList() + folders);
}

void InputFolderList::clear()
{
    m_model->setStringList({});
}

void InputFolderList::removeRow(int row)
{
    m_model->removeRows(row, 1);
}

int InputFolderList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void InputFolderList::selectRow(int row)
{
    selectionModel()->select(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

void InputFolderList::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

QRect InputFolderList::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}
