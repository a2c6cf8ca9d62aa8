#pragma once

#include <QRegularExpression>
#include <QString>

// The Scrivlet's "Must Contain" and "Must Not Contain" patterns: Perl-compatible
// regular expressions (PCRE2, through QRegularExpression, with UTF-16 subjects),
// matched without regard to case anywhere in a file's path, which is the input
// folder's local path, "/" and the file's path below it. An empty "Must
// Contain" keeps every file; an empty "Must Not Contain" drops none. The
// reference Scrivlet selects its files with these same rules.
class PathPatterns
{
public:
    enum class Verdict { Kept, NotContained, Excluded };

    PathPatterns(const QString &mustHave, const QString &mustNotHave);

    // Both patterns compile; otherwise the Scrivlet stops before reading a file.
    bool isValid() const { return m_mustHave.isValid() && m_mustNotHave.isValid(); }

    Verdict verdict(const QString &path) const;
    // The part of the path that "Must Not Contain" matched, empty if none.
    QString excludingMatch(const QString &path) const;

    static QRegularExpression compile(const QString &pattern);

private:
    QRegularExpression m_mustHave;
    QRegularExpression m_mustNotHave;
};

// Why a pattern cannot be a regular expression, and where: the offset, in
// UTF-16 units of the pattern, at which the engine gave up.
struct PatternError
{
    bool failed = false;
    qsizetype offset = 0;
    QString message;
};

PatternError patternError(const QString &pattern);
