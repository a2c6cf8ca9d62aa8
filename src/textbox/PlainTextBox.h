#pragma once

#include "textbox/EditHistory.h"

#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>
#include <memory>

class QMenu;
class RowLayout;
class TextBoxClipboard;
class TextBoxDragDrop;
class TextBoxInputMethod;
class TextBoxKeys;
class TextBoxMouse;
class TextBoxRenderer;

// A plain text box for texts of megabytes, such as a big project's command
// line or a long run log, that edits as Qt's plain text box does. It keeps
// the text exactly as set or typed, with the caret, the selection and the
// edit history; Enter's breaks are line feeds. Its parts do the rest: the
// rows' layout, the drawing, the keys, the mouse, drag and drop, the
// clipboard and input methods.
class PlainTextBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Rows further than this from the view are taken to be of the font's
    // height, so that no answer has to add up the heights of a long text.
    static constexpr int FarRows = 1000;

    explicit PlainTextBox(QWidget *parent = nullptr);
    ~PlainTextBox() override;

    // The text as a program reads it: a line break typed with Shift+Enter,
    // which stays within its paragraph, reads as a line feed.
    QString toPlainText() const { return readable(m_text); }
    // Line breaks of any kind become line feeds, as Enter makes them.
    void setPlainText(const QString &text);
    void clear() { setPlainText(QString()); }
    // Adds text at the end, as a reader brings it, without moving the caret
    // or touching the undo history.
    void appendText(const QString &text);
    // Room for a text this long, so that a text that grows by pieces is not
    // moved in memory each time it outgrows its room.
    void reserve(qsizetype length) { m_text.reserve(length); }
    // Without this, Tab types a tab character.
    void setTabChangesFocus(bool changes) { m_tabChangesFocus = changes; }
    QString selectedText() const;
    void selectAll();
    // True while selectAll() tells of its changes.
    bool selectingAll() const { return m_selectingAll; }
    qsizetype cursorPosition() const { return m_cursor; }
    void setCursorPosition(qsizetype position) { setSelection(position, position); }
    qsizetype selectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_cursor, m_anchor); }
    // Selects from the anchor to the caret, which may come first.
    void setSelection(qsizetype anchor, qsizetype caret);
    // Where the character at this position is drawn, in the viewport's
    // coordinates; the caret's place for the position at the end.
    QRect characterRect(qsizetype position) const;
    // The caret position nearest to a point of the viewport.
    qsizetype positionAt(const QPoint &point) const;
    // The rows as drawn.
    const RowLayout &rows() const { return *m_rows; }
    // The menu a right click opens, with the editing commands and their keys.
    QMenu *createStandardContextMenu();
    // Replaces the selection, as pasting does.
    void insertPlainText(const QString &text);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();
    // Every change of the text, as it happens: `removed` at `position` became
    // `inserted`.
    void textReplaced(qsizetype position, const QString &removed, const QString &inserted);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The parts edit the text and move the caret through the box.
    friend class TextBoxClipboard;
    friend class TextBoxDragDrop;
    friend class TextBoxInputMethod;
    friend class TextBoxKeys;
    friend class TextBoxMouse;
    friend class TextBoxRenderer;

    QString readable(QString text) const;
    void updateScrollRange();
    // How many rows the view shows when scrolled to the end.
    int lastPageRows() const;
    // The top of a row in the viewport, and the row at a height in it.
    qreal rowTop(int line) const;
    int rowAt(qreal y) const;
    QRect cursorRect() const;
    void ensureCursorVisible();
    void moveCursor(qsizetype position, bool select);
    // Signals what changed since the caret and anchor stood there.
    void notifyMoved(qsizetype oldCursor, qsizetype oldAnchor);
    // Replaces the selection, as one undo step or joined to the last.
    void insert(const QString &text, EditHistory::Kind kind = EditHistory::Kind::Block);
    void replace(qsizetype from, qsizetype length, const QString &text);
    void removeSelection();
    void undo();
    void redo();

    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    // The column that Up and Down keep; negative when the caret's own.
    qreal m_goalX = -1;
    // Where the caret stood in the view when paging began; NaN when not paging.
    qreal m_pageY;
    bool m_tabChangesFocus = false;
    // How many line breaks within a paragraph the text holds.
    qsizetype m_lineSeparators = 0;
    // The last text appended ended in a CR, which a LF may still join.
    bool m_appendedCarriageReturn = false;
    bool m_selectingAll = false;
    EditHistory m_history;

    RowLayout *m_rows = nullptr;
    std::unique_ptr<TextBoxRenderer> m_renderer;
    std::unique_ptr<TextBoxKeys> m_keys;
    std::unique_ptr<TextBoxMouse> m_mouse;
    std::unique_ptr<TextBoxDragDrop> m_dragDrop;
    std::unique_ptr<TextBoxClipboard> m_clipboard;
    std::unique_ptr<TextBoxInputMethod> m_inputMethod;
};
