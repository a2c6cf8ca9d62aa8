#pragma once

#include <QObject>

#include <functional>

class QMimeData;
class QWidget;

// Lets a configuration file dropped anywhere on a window be loaded. Watches
// the window and every control in it, since a text box would otherwise take
// the file's address as text. Other files are refused everywhere; dragged
// text is left to the text boxes.
class ConfigurationFileDrop : public QObject
{
    Q_OBJECT

public:
    ConfigurationFileDrop(QWidget *window, std::function<void(const QString &)> load);

    // The one local configuration file that the data carries, or empty.
    static QString droppedFile(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> m_load;
};
