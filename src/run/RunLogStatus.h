#pragma once

#include <QString>
#include <QStringView>

// What the run log viewer reads out of a Scrivlet run log.
namespace RunLogStatus {

// The duration pattern that the viewer applies to a finished run's log.
extern const QString DurationPattern;

// The result of replacing the duration pattern by its first group
// (case-insensitive, global): the text between the last "Documentation
// generation took " that still has a full stop and a character after it and
// that full stop, or the whole log when there is no such sentence. Computed in
// one pass, because the pattern itself backtracks quadratically on big logs.
QString duration(const QString &log);

// The viewer's status line for a log as read, one line that always ends with
// the completion answer; an empty log counts as unreadable.
QString statusLine(const QString &log);

// Finds the status line of a log handed over a piece at a time, keeping no
// more of it than the shown duration, so a viewer need not hold the log twice.
class Scanner
{
public:
    void add(QStringView piece);
    bool isEmpty() const { return m_seen == 0; }
    // Whether the pieces so far hold the completion marker.
    bool completed() const { return m_completed; }
    // The status line of the pieces added so far, as statusLine() of them joined.
    QString statusLine() const;

private:
    qsizetype nextDurationStart(QStringView piece, qsizetype from) const;
    bool sentenceAt(QStringView piece, qsizetype start) const;
    QChar charAt(QStringView piece, qsizetype index) const;
    void take(QStringView part);

    qsizetype m_seen = 0;
    // The end of the text before the piece, for what starts before a piece and ends in it.
    QString m_tail;
    bool m_completed = false;
    // The latest sentence whose duration is still being read, and whether
    // its full stop was the last character so far.
    bool m_open = false;
    bool m_stopLast = false;
    QString m_taken;
    qsizetype m_takenLength = 0;
    // The latest sentence whose full stop has a character after it.
    bool m_found = false;
    QString m_foundTaken;
    qsizetype m_foundLength = 0;
};

} // namespace RunLogStatus
