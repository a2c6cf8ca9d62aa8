#pragma once

#include "ui/main/PlainRowList.h"

struct DatabaseColumns;
class DatabaseEntryModel;

// The list of database records, one "name - type" row for each record with a
// name. A row's text is made only when the view shows it, so tens of
// thousands of records load and refill quickly.
class DatabaseList : public PlainRowList
{
    Q_OBJECT

public:
    explicit DatabaseList(QWidget *parent = nullptr);

    int count() const;
    QString text(int row) const;
    // Replaces every row; nothing is selected afterwards. The records' texts
    // are shared, not copied.
    void setRecords(const DatabaseColumns &databases);

Q_SIGNALS:
    void itemSelectionChanged();

private:
    DatabaseEntryModel *m_model = nullptr;
};
