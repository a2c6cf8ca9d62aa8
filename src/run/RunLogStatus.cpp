#include "run/RunLogStatus.h"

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

} // namespace

QString duration(const QString &log)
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
            return log.mid(durationStart, stop - durationStart);
        }
    }
    return log;
}

QString statusLine(const QString &log)
{
    if (log.isEmpty())
        return QStringLiteral("Time Taken: Unknown") + Gap +
               QStringLiteral("Documentation Process Completed?: Unknown");
    if (!log.contains(CompletionMarker))
        return QStringLiteral("Time Taken: Unknown") + Gap +
               QStringLiteral("Documentation Process Completed?: No");
    // Built in place: without a sentence the duration is the whole log.
    const QString taken = duration(log);
    const QString head = QStringLiteral("Time Taken: ");
    const QString tail = Gap + QStringLiteral("Documentation Process Completed?: Yes");
    QString status;
    status.reserve(head.size() + taken.size() + tail.size());
    status.append(head).append(taken).append(tail);
    return status;
}

} // namespace RunLogStatus
