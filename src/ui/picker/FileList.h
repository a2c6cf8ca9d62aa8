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

Q_SIGNALS:
    // The user chose a file: a click, or a key in the list such as an arrow.
    // A selection made for the list as the focus arrives is only a highlight.
    void fileChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    Status reload();
    void selectionChangedByUser();

    // Set while the list handles the user's own key, click or drag.
    bool m_handlingUser = false;

    QString m_path;
    QString m_pattern = QStringLiteral("*");
};
