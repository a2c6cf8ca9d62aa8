#include "ui/main/DatabaseList.h"

#include <QItemSelectionModel>
#include <QStringListModel>

DatabaseList::DatabaseList(QWidget *parent)
    : QListView(parent)
    , m_model(new QStringListModel(this))
{
    setModel(m_model);
    // Every composition refills the list; measuring each of a thousand rows
    // again would cost more than the composition itself. The rows are one
    // line each in one font, so they are of one height anyway.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DatabaseList::itemSelectionChanged);
}

int DatabaseList::count() const
{
    return m_model->rowCount();
}

QString DatabaseList::text(int row) const
{
    return m_model->index(row).data().toString();
}

void DatabaseList::setEntries(const QStringList &entries)
{
    m_model->setStringList(entries);
}

int DatabaseList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void DatabaseList::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

QRect DatabaseList::rowRect(int row) const
{
    return visualRect(m_model->index(row));
}
