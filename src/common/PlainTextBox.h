#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>
#include <vector>

class QTimer;

// A plain text box for texts of megabytes, such as a big project's command
// line or a long run log. It wraps the text itself and draws only the lines
// in view; a change rewraps only from the line before it to the end of its
// paragraph. It keeps the text exactly as set or typed; Enter's breaks are
// line feeds.
class PlainTextBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PlainTextBox(QWidget *parent = nullptr);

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
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // For assistive technology. Positions are offsets in the text; points and
    // rectangles are in the viewport's coordinates.
    qsizetype selectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_cursor, m_anchor); }
    // Selects from `anchor` to `position`, where the caret goes.
    void setSelection(qsizetype anchor, qsizetype position);
    // Replaces the selection, as pasting does.
    void insertPlainText(const QString &text);
    QRect characterRect(qsizetype position) const;
    qsizetype positionAt(const QPoint &point) const;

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
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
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
    void updateScrollRange();
    // Wraps the whole text again for a new width or font: a long text a slice
    // at a time, keeping its earlier rows beyond the part already done.
    void rewrap();
    void rewrapSlice(qint64 budgetMs);
    int lineOf(qsizetype position) const;
    qsizetype lineEnd(int line) const;
    qsizetype caretEnd(int line) const;
    qreal xOf(qsizetype position) const;
    qreal xIn(int line, qsizetype position) const;
    qsizetype positionIn(int line, qreal x) const;
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    QRect cursorRect() const;
    int visibleLines() const;
    void moveCursor(qsizetype position, bool select);
    // Tells of a caret or selection that moved from where it was.
    void caretMoved(qsizetype oldCursor, qsizetype oldAnchor);
    // Typing that follows typing joins its undo step.
    void insert(const QString &text, bool typing = false);
    void replace(qsizetype from, qsizetype length, const QString &text);
    void removeSelection();
    static bool isRedo(const QKeyEvent *key);
    void undo();
    void redo();
    void cut();
    void paste();
    void ensureCursorVisible();
    void copy() const;

    QString m_text;
    // The first character of every line as wrapped.
    std::vector<qsizetype> m_lineStarts{0};
    mutable std::vector<qreal> m_advances;
    // Where rows still wrapped for an earlier width or font begin; -1 if none.
    qsizetype m_staleFrom = -1;
    int m_wrappedWidth = -1;
    QTimer *m_rewrapTimer = nullptr;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    bool m_tabChangesFocus = false;
    // The last text appended ended in a CR, which a LF may still join.
    bool m_appendedCarriageReturn = false;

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
