#pragma once

#include "run/FileSelection.h"
#include "ui/main/PlainRowModel.h"

#include <QList>

// The files of a walk in the order found: the kept ones and the folders that
// cannot be read, and on request the dropped files among them, each saying
// which pattern dropped it. Rows are
// only appended while a walk goes on, so a long list grows without a reset.
class SelectedFileModel : public PlainRowModel
{
public:
    using PlainRowModel::PlainRowModel;

    void clear();
    void append(const FileSelectionBatch &batch);
    void setShowDropped(bool show);
    bool showsDropped() const { return m_showDropped; }

protected:
    int rows() const override;
    QString rowText(int row) const override;

private:
    enum class Kind { Kept, NotContained, Excluded, Unreadable };
    struct Row
    {
        QString path;
        Kind kind;
        // What "Must Not Contain" matched, or why a folder cannot be read.
        QString detail;
    };
    QList<Row> m_all;
    // Where the rows shown without the dropped files lie among all: the kept
    // files, and the folders that cannot be read.
    QList<int> m_kept;
    bool m_showDropped = false;
};
