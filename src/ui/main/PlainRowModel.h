#pragma once

#include <QAbstractListModel>

// The model of a plain row list whose rows are read out of data kept
// compactly: a row's text is made only when the view asks for it.
class PlainRowModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

protected:
    virtual int rows() const = 0;
    virtual QString rowText(int row) const = 0;
};
