/*
 * Gives Qt's default answers for the text at, before and after an offset in a plain string, so
 * tests can compare another text interface against them. The selection, caret, geometry and
 * scrolling members do nothing or give fixed answers. Only text, characterCount and the boundary
 * queries use the string. textAtOffset first checks whether the default search would never end,
 * and gives a marker in that case.
 */
#pragma once

#include <QAccessibleTextInterface>
#include <QLatin1StringView>
#include <QRect>
#include <QString>
#include <QTextBoundaryFinder>

// Qt's own answers for a text at a boundary, which search the whole text.
class StandardText : public QAccessibleTextInterface
{
public:
    explicit StandardText(const QString &text)
        : m_text(text)
    {}
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // With end -1, the length end - start is negative, and mid then returns everything from start
    // to the end of the string.
    QString text(int start, int end) const override { return m_text.mid(start, end - start); }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *, int *) const override { return QString(); }

    // Qt's own search for the item at an offset walks off the start of the
    // text, and never ends, where no item starts at or before the offset.
    // There this answers NoAnswer.
    static constexpr QLatin1StringView NoAnswer{"(Qt has no answer)"};

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override
    {
        // Where the default would not return, the marker is given instead, and start and end are
        // left unchanged.
        if (searchesOnForever(offset, type))
            return NoAnswer;
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }

private:
    bool searchesOnForever(int offset, QAccessible::TextBoundaryType type) const
    {
        // Offsets outside the text are passed on to Qt's default.
        if (offset < 0 || offset >= m_text.size())
            return false;
        // Only character, word and sentence boundaries use the finder. Line, paragraph and
        // whole-text boundaries return false, so they always go to Qt's default.
        QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
        if (type == QAccessible::WordBoundary)
            finderType = QTextBoundaryFinder::Word;
        else if (type == QAccessible::SentenceBoundary)
            finderType = QTextBoundaryFinder::Sentence;
        else if (type != QAccessible::CharBoundary)
            return false;
        QTextBoundaryFinder boundary(finderType, m_text);
        boundary.setPosition(offset);
        const auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        // Walks back from the offset to a position that starts or ends an item. The loop also
        // stops when a step returns 0 or fails. A position below zero after the loop means the
        // walk ran off the start of the text.
        do {
            if (boundary.boundaryReasons() & item)
                break;
        } while (boundary.toPreviousBoundary() > 0);
        return boundary.position() < 0;
    }

    QString m_text;
};
