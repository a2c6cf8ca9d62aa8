#include "run/RunLogStatus.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace RunLogStatus {

const QString DurationPattern = QStringLiteral(
    "[\\s|\\w|\\W|\\S]+Documentation generation took ([^\\.]+)\\.[\\s|\\w|\\W|\\S]+");

namespace {

const QString CompletionMarker = QStringLiteral("DOCUMENTATION GENERATION COMPLETE");
const QString Sentence = QStringLiteral("documentation generation took ");
const QString Gap = QStringLiteral("       ");
// Enough of the text before a piece for a marker or sentence that ends in it.
constexpr qsizetype TailLength = 32;

// The pattern's case-insensitive matching knows only the ASCII letters' cases.
char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool sentenceAt(const QChar *text)
{
    for (qsizetype i = 0; i < Sentence.size(); ++i) {
        if (foldAscii(text[i].unicode()) != Sentence[i].unicode())
            return false;
    }
    return true;
}

// Where the duration lies in the log, if a sentence gives one: the text
// between the last "Documentation generation took " that still has a full stop
// and a character after it, and that full stop.
std::optional<std::pair<qsizetype, qsizetype>> durationSpan(const QString &log)
{
    // The duration is followed by a full stop with at least one more character
    // after it; the last such full stop bounds where a sentence can end.
    const qsizetype lastStop = log.size() < 2 ? -1 : log.lastIndexOf(u'.', log.size() - 2);
    const QChar *text = log.constData();
    // A sentence needs one character before it and one that is not a full stop
    // after it, and the greedy lead makes the last such sentence win.
    for (qsizetype start = lastStop - Sentence.size() - 1; start >= 1; --start) {
        // Setting bit 5 folds both cases of "d" together and lets few others through.
        if ((text[start].unicode() | 0x20) != u'd')
            continue;
        const qsizetype durationStart = start + Sentence.size();
        if (text[durationStart] != u'.' && sentenceAt(text + start)) {
            const qsizetype stop = log.indexOf(u'.', durationStart);
            return std::make_pair(durationStart, stop - durationStart);
        }
    }
    return std::nullopt;
}

// The label has room for one line: a duration that runs over lines keeps its
// first, and a very long one is cut, so the completion answer stays in view.
constexpr qsizetype MostShown = 200;

QString shownDuration(QStringView start, qsizetype length)
{
    qsizetype end = std::min(length, MostShown);
    for (qsizetype i = 0; i < end; ++i) {
        if (start[i] == u'\r' || start[i] == u'\n')
            end = i;
    }
    return end < length ? start.left(end).toString() + QStringLiteral("...") : start.toString();
}

} // namespace

QString duration(const QString &log)
{
    const auto span = durationSpan(log);
    return span ? log.mid(span->first, span->second) : log;
}

QString statusLine(const QString &log)
{
    Scanner scanner;
    scanner.add(log);
    return scanner.statusLine();
}

QString Scanner::statusLine() const
{
    const QString unknown = QStringLiteral("Time Taken: Unknown") + Gap;
    if (isEmpty())
        return unknown + QStringLiteral("Documentation Process Completed?: Unknown");
    if (!m_completed)
        return unknown + QStringLiteral("Documentation Process Completed?: No");
    const QString completed = QStringLiteral("Documentation Process Completed?: Yes");
    if (!m_found)
        return unknown + completed;
    return QStringLiteral("Time Taken: ") + shownDuration(m_foundTaken, m_foundLength) + Gap +
           completed;
}

// The last sentence wins; every sentence still open ends at the same full
// stop, so only the latest open one is kept, and it counts once a character
// follows that stop.
void Scanner::add(QStringView piece)
{
    if (piece.isEmpty())
        return;
    if (!m_completed) {
        QString seam = m_tail;
        seam.append(piece.left(CompletionMarker.size() - 1));
        m_completed = seam.contains(CompletionMarker) || piece.contains(CompletionMarker);
    }

    qsizetype position = 0;
    qsizetype stop = -1;
    qsizetype start = nextDurationStart(piece, 0);
    while (position < piece.size()) {
        if (m_stopLast) {
            m_found = true;
            m_foundTaken = m_taken;
            m_foundLength = m_takenLength;
            m_open = m_stopLast = false;
        }
        if (m_open) {
            if (stop < position) {
                stop = piece.indexOf(u'.', position);
                if (stop < 0)
                    stop = piece.size();
            }
            if (stop < start) {
                take(piece.mid(position, stop - position));
                m_stopLast = true;
                position = stop + 1;
                continue;
            }
            take(piece.mid(position, start - position));
        }
        position = start;
        if (start < piece.size()) {
            m_open = true;
            m_taken.clear();
            m_takenLength = 0;
            start = nextDurationStart(piece, start + 1);
        }
    }

    m_seen += piece.size();
    if (piece.size() < TailLength)
        m_tail = m_tail.append(piece).right(TailLength);
    else
        m_tail = piece.right(TailLength).toString();
}

// Where the next duration in the piece starts, at or after this index: right
// after a sentence that has a character before it, where no full stop is.
qsizetype Scanner::nextDurationStart(QStringView piece, qsizetype from) const
{
    for (qsizetype start = std::max(from - Sentence.size(), 1 - m_seen);
         start + Sentence.size() < piece.size(); ++start) {
        if ((charAt(piece, start).unicode() | 0x20) != u'd')
            continue;
        if (piece[start + Sentence.size()] != u'.' && sentenceAt(piece, start))
            return start + Sentence.size();
    }
    return piece.size();
}

bool Scanner::sentenceAt(QStringView piece, qsizetype start) const
{
    for (qsizetype i = 0; i < Sentence.size(); ++i) {
        if (foldAscii(charAt(piece, start + i).unicode()) != Sentence[i].unicode())
            return false;
    }
    return true;
}

// Negative indexes reach back into the text before the piece.
QChar Scanner::charAt(QStringView piece, qsizetype index) const
{
    return index < 0 ? m_tail[m_tail.size() + index] : piece[index];
}

void Scanner::take(QStringView part)
{
    m_takenLength += part.size();
    if (m_taken.size() < MostShown)
        m_taken += part.left(MostShown - m_taken.size());
}

} // namespace RunLogStatus
