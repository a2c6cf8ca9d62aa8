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
    // A batch as it came, shared rather than copied: a walk of a big tree
    // hands over hundreds of thousands of paths.
    struct Chunk
    {
        FileSelectionBatch batch;
        // The chunk's first row among all rows, and among those shown
        // without the dropped files: the kept files and the folders that
        // cannot be read.
        int allStart;
        int keptStart;
    };
    QString text(const Chunk &chunk, int offset) const;

    QList<Chunk> m_chunks;
    int m_allRows = 0;
    int m_keptRows = 0;
    bool m_showDropped = false;
};
