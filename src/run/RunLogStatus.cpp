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
QString shownDuration(QStringView taken)
{
    constexpr qsizetype MostShown = 200;
    qsizetype end = std::min(taken.size(), MostShown);
    for (qsizetype i = 0; i < end; ++i) {
        if (taken[i] == u'\r' || taken[i] == u'\n')
            end = i;
    }
    return end < taken.size() ? taken.left(end).toString() + QStringLiteral("...")
                              : taken.toString();
}

} // namespace

QString duration(const QString &log)
{
    const auto span = durationSpan(log);
    return span ? log.mid(span->first, span->second) : log;
}

QString statusLine(const QString &log)
{
    const QString unknown = QStringLiteral("Time Taken: Unknown") + Gap;
    if (log.isEmpty())
        return unknown + QStringLiteral("Documentation Process Completed?: Unknown");
    if (!log.contains(CompletionMarker))
        return unknown + QStringLiteral("Documentation Process Completed?: No");
    const QString completed = QStringLiteral("Documentation Process Completed?: Yes");
    const auto span = durationSpan(log);
    if (!span)
        return unknown + completed;
    return QStringLiteral("Time Taken: ") +
           shownDuration(QStringView(log).mid(span->first, span->second)) + Gap + completed;
}

} // namespace RunLogStatus
