#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

class QMenu;
class QTextLayout;
class QTimer;

// A plain text box for texts of megabytes, such as a big project's command
// line or a long run log, that edits as Qt's plain text box does. It wraps the
// text itself and shapes only the rows in view; a change rewraps only from the
// row before it to the end of its paragraph. It keeps the text exactly as set
// or typed; Enter's breaks are line feeds.
class PlainTextBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget *parent = nullptr);
    ~PlainTextBox() override;

    QString toPlainText() const { return m_text; }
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
    qreal advance(qsizetype at) const;
    void relayout();
    // Rewraps after the characters from `from` on were replaced.
    void relayout(qsizetype from, qsizetype removed, qsizetype inserted);
    // Adds the start of every line after `from` up to `to`, which must end a
    // paragraph or the text; `from` must start a line.
    void wrap(qsizetype from, qsizetype to, std::vector<qsizetype> &starts) const;
    // Where a row that does not fit before `at` breaks: after the last place
    // the line breaking rules allow, else before `at`.
    qsizetype breakBefore(qsizetype lineStart, qsizetype at) const;
    void updateScrollRange();
    // Wraps the whole text again for a new width or font: a long text a slice
    // at a time, keeping its earlier rows beyond the part already done.
    void rewrap();
    void rewrapSlice(qint64 budgetMs);
    void fontChanged();
    int lineOf(qsizetype position) const;
    qsizetype lineEnd(int line) const;
    qsizetype caretEnd(int line) const;
    // The shaped text of a row, as drawn.
    const QTextLayout &rowLayout(int line) const;
    qreal xIn(int line, qsizetype position) const;
    qsizetype positionIn(int line, qreal x) const;
    // Rows from the view's top to the top of a row, and back.
    qreal rowTop(int line) const;
    int rowAt(qreal y) const;
    // The view's top in the text's own coordinates, as Qt's box counts it:
    // the margin above the first row shows only at the very top.
    qreal viewOffset(int topLine) const;
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    // The next or previous place between two graphemes: a letter with its
    // accents is one step.
    qsizetype graphemeBoundary(qsizetype position, bool forward) const;
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;
    qsizetype wordStart(qsizetype position) const;
    qsizetype wordEnd(qsizetype position) const;
    qsizetype paragraphStart(qsizetype position) const;
    qsizetype paragraphEnd(qsizetype position) const;
    bool atParagraphStart(qsizetype position) const;
    bool atParagraphEnd(qsizetype position) const;
    QRect cursorRect() const;
    int visibleLines() const;
    void moveCursor(qsizetype position, bool select);
    // Moves up or down a row, keeping the caret's column.
    qsizetype rowMove(int fromLine, int toLine);
    void pageUpDown(bool down, bool select);
    // Signals what changed since the caret and anchor stood there.
    void notifyMoved(qsizetype oldCursor, qsizetype oldAnchor);
    // Typing that follows typing joins its undo step.
    void insert(const QString &text, bool typing = false);
    void replace(qsizetype from, qsizetype length, const QString &text);
    void removeSelection();
    static bool isRedo(const QKeyEvent *key);
    void undo();
    void redo();
    void cut();
    void paste();
    void deleteSelected();
    void ensureCursorVisible();
    void copy() const;
    // Offers the selection to the window system's middle-click paste.
    void setPrimarySelection() const;
    void restartBlinking();
    void autoScroll();
    void startDrag();

    QString m_text;
    // The first character of every line as wrapped.
    std::vector<qsizetype> m_lineStarts{0};
    mutable std::vector<qreal> m_advances;
    qreal m_rowHeight = 0;
    qreal m_tabWidth = 0;
    // Where rows still wrapped for an earlier width or font begin; -1 if none.
    qsizetype m_staleFrom = -1;
    int m_wrappedWidth = -1;
    // Whether the box has had its size, which rows are wrapped to.
    bool m_sized = false;
    QTimer *m_rewrapTimer = nullptr;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    // The column that Up and Down keep; negative when the caret's own.
    qreal m_goalX = -1;
    // Where the caret stood in the view when paging began; NaN when not paging.
    qreal m_pageY;
    bool m_tabChangesFocus = false;
    // The last text appended ended in a CR, which a LF may still join.
    bool m_appendedCarriageReturn = false;

    // Shaped rows by their first character, for the rows in view.
    struct Shaped
    {
        qsizetype end;
        std::unique_ptr<QTextLayout> layout;
    };
    mutable std::unordered_map<qsizetype, Shaped> m_layouts;

    QBasicTimer m_blinkTimer;
    bool m_caretShown = true;
    QBasicTimer m_autoScrollTimer;
    QPoint m_dragPoint;
    bool m_selecting = false;
    // A press inside the selection may start a drag rather than a selection.
    bool m_mightDrag = false;
    QPoint m_pressPoint;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
    qsizetype m_dropCaret = -1;

    // One change of the text: what was at `at` and what replaced it.
    struct Edit
    {
        qsizetype at;
        QString removed;
        QString inserted;
    };
    std::vector<Edit> m_undo;
    std::vector<Edit> m_redo;
    bool m_typing = false;
};
