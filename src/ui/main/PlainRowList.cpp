#include "ui/main/PlainRowList.h"

#include <QItemSelectionModel>

PlainRowList::PlainRowList(QAbstractItemModel *model, QWidget *parent)
    : QListView(parent)
{
    model->setParent(this);
    setModel(model);
    // Every row is one line of text: measuring each of a long list would
    // cost more than loading it.
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
}

int PlainRowList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void PlainRowList::selectRow(int row)
{
    selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void PlainRowList::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

QRect PlainRowList::rowRect(int row) const
{
    return visualRect(model()->index(row, 0));
}
