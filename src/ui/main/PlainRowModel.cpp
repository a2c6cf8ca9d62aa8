/*
 * Answers Qt's row count and display or edit data from a subclass's rows and rowText, making each
 * text only on request.
 */
#include "ui/main/PlainRowModel.h"

int PlainRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

QVariant PlainRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return rowText(index.row());
}
