#pragma once

#include <QClipboard>

class PlainTextBox;
class QMenu;

// A box's clipboard commands, the window system's middle-click selection,
// and the menu of editing commands that a right click opens.
class TextBoxClipboard
{
public:
    explicit TextBoxClipboard(PlainTextBox &box);

    void copy() const;
    void cut();
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    // Offers the selection to the window system's middle-click paste.
    void setPrimarySelection() const;
    // The editing commands with their keys, each enabled as it applies now.
    QMenu *createContextMenu();

private:
    PlainTextBox &m_box;
};
