#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

// A plain text box for one very long line, such as the command line of a big
// project. It wraps the text itself and lays out only the lines in view, so
// changing a line of megabytes costs one pass over its characters. It keeps
// the text exactly as set or typed; Enter's breaks are line feeds.
class CommandLineBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CommandLineBox(QWidget *parent = nullptr);

    QString toPlainText() const { return m_text; }
    // Line breaks of any kind become line feeds, as Enter makes them.
    void setPlainText(const QString &text);
    // Without this, Tab types a tab character.
    void setTabChangesFocus(bool changes) { m_tabChangesFocus = changes; }
    QString selectedText() const;
    void selectAll();
    qsizetype cursorPosition() const { return m_cursor; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void textChanged();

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
    int lineOf(qsizetype position) const;
    qsizetype lineEnd(int line) const;
    qsizetype caretEnd(int line) const;
    qreal xOf(qsizetype position) const;
    qreal xIn(int line, qsizetype position) const;
    qsizetype positionIn(int line, qreal x) const;
    qsizetype positionAt(const QPoint &point) const;
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    QRect cursorRect() const;
    int visibleLines() const;
    void moveCursor(qsizetype position, bool select);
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
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    bool m_tabChangesFocus = false;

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
