#include "ui/main/DatabaseList.h"

#include "settings/ProjectSettings.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

class DatabaseEntryModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_listed.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_listed.size() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return m_databases.listEntry(m_listed.at(index.row()));
    }

    void reset(const DatabaseColumns &databases)
    {
        beginResetModel();
        m_databases = databases;
        m_listed.clear();
        for (qsizetype record = 0; record < databases.size(); ++record) {
            if (databases.isListed(record))
                m_listed.append(int(record));
        }
        endResetModel();
    }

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
