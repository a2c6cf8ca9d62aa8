#pragma once

#include "ui/main/PlainRowList.h"

#include <QStringList>

class QStringListModel;

// The list of database records, one "name - type" row each. Its rows are
// plain texts in one list, with no item object per row, so tens of thousands
// of records load and refill quickly.
class DatabaseList : public PlainRowList
{
    Q_OBJECT

public:
    explicit DatabaseList(QWidget *parent = nullptr);

    int count() const;
    QString text(int row) const;
    // Replaces every row; nothing is selected afterwards.
    void setEntries(const QStringList &entries);

Q_SIGNALS:
    void itemSelectionChanged();

private:
    QStringListModel *m_model = nullptr;
};
