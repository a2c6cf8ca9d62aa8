/*
 * Carries out copy, cut and paste for the box through the application clipboard, offers its
 * selection to middle-click paste, and builds the right-click menu of editing commands. It reads
 * and changes the box's cursor, anchor, text and history directly; there is a selection exactly
 * when cursor and anchor differ. Pasted text passes through withLineFeeds before the box inserts
 * it, and every menu command calls back into these methods or the box.
 */
#include "textbox/TextBoxClipboard.h"

#include "textbox/EditHistory.h"
#include "textbox/LineFeeds.h"
#include "textbox/PlainTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>

namespace {

// A tab followed by the key's native text, which QMenu shows as the right-hand shortcut column;
// empty where the application hides shortcuts in context menus.
QString shortcutHint(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

TextBoxClipboard::TextBoxClipboard(PlainTextBox &box)
    : m_box(box)
{}

void TextBoxClipboard::copy() const
{
    if (m_box.m_cursor != m_box.m_anchor)
        QApplication::clipboard()->setText(m_box.selectedText());
}

void TextBoxClipboard::cut()
{
    // Copying first puts the text on the clipboard before removeSelection takes it out of the box.
    copy();
    m_box.removeSelection();
}

void TextBoxClipboard::paste(QClipboard::Mode mode)
{
    // An empty clipboard leaves the selection alone.
    const QString text = QApplication::clipboard()->text(mode);
    if (!text.isEmpty())
        m_box.insert(withLineFeeds(text));
}

void TextBoxClipboard::setPrimarySelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    // Only where the clipboard has a selection mode, and only with text selected, so an empty
    // selection never clears it.
    if (clipboard->supportsSelection() && m_box.m_cursor != m_box.m_anchor)
        clipboard->setText(m_box.selectedText(), QClipboard::Selection);
}

QMenu *TextBoxClipboard::createContextMenu()
{
    PlainTextBox *box = &m_box;
    // Parented to the box, so the menu is deleted with it if the caller does not delete it first.
    auto *menu = new QMenu(box);
    const bool selected = box->m_cursor != box->m_anchor;
    // Each action is connected with the box as context, and takes its object name and theme icon
    // from the same name.
    const auto add = [box, menu](const QString &text, const char *icon, auto command) {
        QAction *action = menu->addAction(text, box, command);
        action->setObjectName(QLatin1String(icon));
        action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        return action;
    };
    add(PlainTextBox::tr("&Undo") + shortcutHint(QKeySequence::Undo), "edit-undo", [box] {
        box->undo();
    })->setEnabled(box->m_history.canUndo());
    add(PlainTextBox::tr("&Redo") + shortcutHint(QKeySequence::Redo), "edit-redo", [box] {
        box->redo();
    })->setEnabled(box->m_history.canRedo());
    menu->addSeparator();
    add(PlainTextBox::tr("Cu&t") + shortcutHint(QKeySequence::Cut), "edit-cut", [this] {
        cut();
    })->setEnabled(selected);
    add(PlainTextBox::tr("&Copy") + shortcutHint(QKeySequence::Copy), "edit-copy", [this] {
        copy();
    })->setEnabled(selected);
    add(PlainTextBox::tr("&Paste") + shortcutHint(QKeySequence::Paste), "edit-paste", [this] {
        // Checks the standard clipboard, the mode that paste() uses by default.
        paste();
    })->setEnabled(!QApplication::clipboard()->text().isEmpty());
    add(PlainTextBox::tr("Delete"), "edit-delete", [box] {
        box->removeSelection();
    })->setEnabled(selected);
    menu->addSeparator();
    add(PlainTextBox::tr("Select All") + shortcutHint(QKeySequence::SelectAll), "select-all",
        [box] { box->selectAll(); })
        ->setEnabled(!box->m_text.isEmpty());
    return menu;
}
