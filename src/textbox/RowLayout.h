#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QTimer;
class QWidget;

// The rows that a box's text is wrapped into for the width of its viewport,
// and the shaped text of the rows in view. A change rewraps only from the
// row before it to the end of its paragraph; a new width or font rewraps a
// long text a slice at a time.
class RowLayout : public QObject
{
    Q_OBJECT

public:
    // Room between the frame and the text, as a plain text box leaves it.
    static constexpr int Margin = 4;

    // Wraps `text`, which the box owns and changes, for `viewport`'s width.
    RowLayout(const QString &text, const QWidget *viewport, QObject *parent);
    ~RowLayout() override;

    // Measures the font anew; the rows are wrapped again by rewrap().
    void setFont(const QFont &font);
    // The height of a row in the box's own font; a row that draws a
    // character from another font may be taller.
    qreal rowHeight() const { return m_rowHeight; }
    qreal rowHeight(int line) const;
    // The direction of the paragraph that holds a position, as its first
    // letter gives it.
    Qt::LayoutDirection direction(qsizetype position) const;

    // Wraps the whole text at once.
    void relayout();
    // Rewraps after the characters from `from` on were replaced.
    void relayout(qsizetype from, qsizetype removed, qsizetype inserted);
    // Wraps the whole text again for a new width or font: a long text a slice
    // at a time, keeping its earlier rows beyond the part already done.
    void rewrap();
    // The viewport was resized: rewraps if its width is new.
    void fitWidth();
    // Drops the shaped rows, whose text changed.
    void forgetShapes()
    {
        m_layouts.clear();
        m_directionFrom = m_directionTo = -1;
    }

    int rowCount() const { return int(m_lineStarts.size()); }
    qsizetype rowStart(int line) const { return m_lineStarts[size_t(line)]; }
    int lineOf(qsizetype position) const;
    qsizetype lineEnd(int line) const;
    // Where the caret stands at the end of a row.
    qsizetype caretEnd(int line) const;
    // The shaped text of a row, as drawn.
    const QTextLayout &rowLayout(int line) const;
    // From a position in a row to its place in the viewport, and back.
    qreal xIn(int line, qsizetype position) const;
    qsizetype positionIn(int line, qreal x) const;

Q_SIGNALS:
    // The rows were wrapped anew.
    void rowsChanged();

private:
    qreal advance(qsizetype at) const;
    // Learns whether the font kerns or joins plain ASCII, and by how much.
    void measureKerning();
    // Where the row that starts at `lineStart` ends, in the paragraph that
    // ends at `paragraphEnd`: the start of the next row, or `paragraphEnd`.
    qsizetype rowEnd(qsizetype lineStart, qsizetype paragraphEnd, qreal width) const;
    // The same, found by shaping the row as Qt's text layout does.
    qsizetype shapedRowEnd(qsizetype lineStart, qsizetype paragraphEnd, qreal width) const;
    qreal lineWidth() const;
    // Adds the start of every line after `from` up to `to`, which must end a
    // paragraph or the text; `from` must start a line. Stops early after a
    // start for which `settled` is true. Returns where it stopped.
    qsizetype wrap(qsizetype from, qsizetype to, std::vector<qsizetype> &starts,
                   const std::function<bool(qsizetype)> &settled = {}) const;
    void rewrapSlice(qint64 budgetMs);

    const QString &m_text;
    const QWidget *m_viewport;
    QFont m_font;
    // The first character of every line as wrapped.
    std::vector<qsizetype> m_lineStarts{0};
    mutable std::vector<qreal> m_advances;
    // What kerning adds to the first of two printable ASCII characters, by
    // their codes less 32; empty when the font does not kern them.
    std::vector<qreal> m_kerning;
    // Whether rows of printable ASCII may be wrapped by adding widths, which
    // a font that joins characters into one glyph forbids.
    bool m_asciiAdds = true;
    qreal m_rowHeight = 0;
    // Where rows still wrapped for an earlier width or font begin; -1 if none.
    qsizetype m_staleFrom = -1;
    int m_wrappedWidth = -1;
    // Whether the box has had its size, which rows are wrapped to.
    bool m_sized = false;
    QTimer *m_rewrapTimer = nullptr;

    // Shaped rows by their first character, for the rows in view.
    struct Shaped
    {
        qsizetype end;
        std::unique_ptr<QTextLayout> layout;
    };
    mutable std::unordered_map<qsizetype, Shaped> m_layouts;
    // The direction of the paragraph last asked about, and where it lies.
    mutable qsizetype m_directionFrom = -1;
    mutable qsizetype m_directionTo = -1;
    mutable Qt::LayoutDirection m_direction = Qt::LeftToRight;
};
