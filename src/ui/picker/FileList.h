#pragma once

#include "platform/Status.h"

#include <QListWidget>

// A file list: the files of one folder, hidden ones included, whose names
// match a pattern ("*" until one is set).
class FileList : public QListWidget
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    QString pattern() const { return m_pattern; }

    // Each lists the files again when it changes what is shown. A folder that
    // cannot be listed fails and leaves the list empty.
    Status setPath(const QString &path);
    Status setPattern(const QString &pattern);

    // The name of the selected file, or empty when none is selected.
    QString selectedFileName() const;

private:
    Status reload();

    QString m_path;
    QString m_pattern = QStringLiteral("*");
};
