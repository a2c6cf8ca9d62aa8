#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <memory>

struct pcre2_real_code_16;

// The Scrivlet's "Must Contain" and "Must Not Contain" patterns: Perl-compatible
// regular expressions (PCRE2, with UTF-16 subjects and QRegularExpression's
// options), matched without regard to case anywhere in a file's path, which is
// the input folder's local path, "/" and the file's path below it. An empty
// "Must Contain" keeps every file; an empty "Must Not Contain" drops none. The
// reference Scrivlet selects its files with these same rules.
class PathPatterns
{
public:
    enum class Verdict { Kept, NotContained, Excluded };

    // A verdict and, for Excluded, where "Must Not Contain" matched.
    struct Judgement
    {
        Verdict verdict = Verdict::Kept;
        qsizetype matchStart = 0;
        qsizetype matchLength = 0;
    };

    PathPatterns(const QString &mustHave, const QString &mustNotHave);

    // Both patterns compile; otherwise the Scrivlet stops before reading a file.
    bool isValid() const { return m_mustHave.isValid() && m_mustNotHave.isValid(); }

    // Safe to call from several threads at once.
    Judgement judge(QStringView path) const;
    Verdict verdict(const QString &path) const { return judge(path).verdict; }
    // The part of the path that "Must Not Contain" matched, empty if none.
    QString excludingMatch(const QString &path) const;

    static QRegularExpression compile(const QString &pattern);

private:
    // One pattern as QRegularExpression compiles it, matched by the same
    // engine directly: a walk matches each of thousands of paths, and the
    // engine then needs no allocation per path.
    class Pattern
    {
    public:
        explicit Pattern(const QString &pattern);
        bool isValid() const { return m_expression.isValid(); }
        bool isEmpty() const { return m_expression.pattern().isEmpty(); }
        // Whether it matches, and where.
        bool find(QStringView subject, qsizetype *start, qsizetype *length) const;

    private:
        QRegularExpression m_expression;
        std::shared_ptr<pcre2_real_code_16> m_code;
    };

    Pattern m_mustHave;
    Pattern m_mustNotHave;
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
