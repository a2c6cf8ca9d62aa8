#pragma once

#include <QListView>

// A list of one-line rows of one height, picked one at a time and never
// edited in place, over a model of its own. Views of long lists derive from
// it so that no row needs an item object or a measurement of its own.
class PlainRowList : public QListView
{
    Q_OBJECT

public:
    // The model becomes the view's own.
    PlainRowList(QAbstractItemModel *model, QWidget *parent);

    // The first selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);
    // -1 leaves no row current.
    void setCurrentRow(int row);
    QRect rowRect(int row) const;
};
