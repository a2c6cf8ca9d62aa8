#pragma once

#include "common/PackedTexts.h"

#include "ui/main/PlainRowList.h"

#include <QString>

class InputFolderModel;

// The list of input folders. It holds the folders packed in one buffer, with
// no object per row, so a project of hundreds of thousands of folders loads
// in little more than the time and memory of its text.
class InputFolderList : public PlainRowList
{
    Q_OBJECT

public:
    explicit InputFolderList(QWidget *parent = nullptr);

    int count() const;
    QString text(int row) const;
    const PackedTexts &folders() const;
    void addItem(const QString &folder);
    void addItems(const PackedTexts &folders);
    void clear();
    void removeRow(int row);

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    InputFolderModel *m_model = nullptr;
};
