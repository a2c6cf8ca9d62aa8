/*
 * Shows database records as list rows through a model that keeps the numbers of the records whose
 * isListed holds and builds a row's text from listEntry only when asked. DatabaseList owns that
 * model and answers count, text and selection changes through it.
 */
#include "ui/main/DatabaseList.h"

#include "settings/ProjectSettings.h"
#include "ui/main/PlainRowModel.h"

#include <QItemSelectionModel>

// Rows read out of the records' names and types, shared with the tables.
class DatabaseEntryModel : public PlainRowModel
{
public:
    using PlainRowModel::PlainRowModel;

    void reset(const DatabaseColumns &databases)
    {
        beginResetModel();
        m_databases = databases;
        m_listed.clear();
        // m_listed keeps the records' order, so row n shows the n-th listed record.
        for (qsizetype record = 0; record < databases.size(); ++record) {
            if (databases.isListed(record))
                m_listed.append(int(record));
        }
        endResetModel();
    }

protected:
    int rows() const override { return int(m_listed.size()); }
    QString rowText(int row) const override { return m_databases.listEntry(m_listed.at(row)); }

private:
    DatabaseColumns m_databases;
    // The record each row shows.
    QList<int> m_listed;
};

DatabaseList::DatabaseList(QWidget *parent)
    : PlainRowList(new DatabaseEntryModel, parent)
    , m_model(static_cast<DatabaseEntryModel *>(model()))
{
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

void DatabaseList::setRecords(const DatabaseColumns &databases)
{
    m_model->reset(databases);
}
