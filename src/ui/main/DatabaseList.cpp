#include "ui/main/DatabaseList.h"

#include <QItemSelectionModel>
#include <QStringListModel>

DatabaseList::DatabaseList(QWidget *parent)
    : PlainRowList(new QStringListModel, parent)
    , m_model(static_cast<QStringListModel *>(model()))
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

void DatabaseList::setEntries(const QStringList &entries)
{
    m_model->setStringList(entries);
}
