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
    QString text(int start, int end) const override { return m_text.mid(start, end - start); }
    int characterCount() const override { return int(m_text.size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *, int *) const override { return QString(); }

    // Qt's own search walks off the text, and never ends, where a word or
    // sentence starts after the offset's or before the text's first one, or
    // where none follows the offset. There this answers NoAnswer.
    static constexpr QLatin1StringView NoAnswer{"(Qt has no answer)"};

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override
    {
        if (searchesOnForever(offset, type, true))
            return NoAnswer;
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        if (searchesOnForever(offset, type, false))
            return NoAnswer;
        return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    }

private:
    bool searchesOnForever(int offset, QAccessible::TextBoundaryType type, bool at) const
    {
        if (offset < 0 || offset >= m_text.size())
            return false;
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
        const auto forward = [&] {
            while (boundary.toNextBoundary() < m_text.size()) {
                if (boundary.position() < 0)
                    return false;
                if (boundary.boundaryReasons() & item)
                    break;
            }
            return true;
        };
        if (at) {
            do {
                if (boundary.boundaryReasons() & item)
                    break;
            } while (boundary.toPreviousBoundary() > 0);
            return boundary.position() < 0 || !forward();
        }
        return !forward() || !forward();
    }

    QString m_text;
};
