#include "PathPatterns.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// The options QRegularExpression gives the engine for a case-insensitive
// pattern: the one dialect, whichever way a path is matched.
constexpr uint32_t CompileOptions = PCRE2_UTF | PCRE2_CASELESS;

struct MatchDataDeleter
{
    void operator()(pcre2_match_data *data) const { pcre2_match_data_free(data); }
};

// Where a match starts and ends is all a walk asks; one pair holds it for any
// pattern.
pcre2_match_data *threadMatchData()
{
    thread_local const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create(1, nullptr));
    return data.get();
}

} // namespace

PathPatterns::Pattern::Pattern(const QString &pattern)
    : m_expression(compile(pattern))
{
    if (!m_expression.isValid())
        return;
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()),
                               PCRE2_SIZE(pattern.size()), CompileOptions, &error, &offset,
                               nullptr),
                 pcre2_code_free);
    if (m_code)
        pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE);
}

bool PathPatterns::Pattern::find(QStringView subject, qsizetype *start, qsizetype *length) const
{
    pcre2_match_data *data = threadMatchData();
    if (m_code && data) {
        const int result = pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(subject.utf16()),
                                       PCRE2_SIZE(subject.size()), 0, 0, data, nullptr);
        if (result >= 0) {
            const PCRE2_SIZE *pair = pcre2_get_ovector_pointer(data);
            *start = qsizetype(pair[0]);
            *length = qsizetype(pair[1] - pair[0]);
            return true;
        }
        if (result == PCRE2_ERROR_NOMATCH)
            return false;
    }
    // A path the engine refused here (a pattern that needs more stack than
    // the default, a string that is not UTF-16) gets what QRegularExpression
    // makes of it.
    const QRegularExpressionMatch match = m_expression.match(subject.toString());
    *start = match.capturedStart();
    *length = match.capturedLength();
    return match.hasMatch();
}

PathPatterns::PathPatterns(const QString &mustHave, const QString &mustNotHave)
    : m_mustHave(mustHave)
    , m_mustNotHave(mustNotHave)
{}

QRegularExpression PathPatterns::compile(const QString &pattern)
{
    QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    // Compiling now keeps that out of the first match and out of a race
    // between threads.
    expression.optimize();
    return expression;
}

PathPatterns::Judgement PathPatterns::judge(QStringView path) const
{
    Judgement judgement;
    if (!m_mustHave.find(path, &judgement.matchStart, &judgement.matchLength)) {
        judgement.verdict = Verdict::NotContained;
    } else if (!m_mustNotHave.isEmpty() &&
               m_mustNotHave.find(path, &judgement.matchStart, &judgement.matchLength)) {
        judgement.verdict = Verdict::Excluded;
        return judgement;
    }
    judgement.matchStart = 0;
    judgement.matchLength = 0;
    return judgement;
}

QString PathPatterns::excludingMatch(const QString &path) const
{
    qsizetype start = 0;
    qsizetype length = 0;
    if (m_mustNotHave.isEmpty() || !m_mustNotHave.find(path, &start, &length))
        return QString();
    return path.mid(start, length);
}

PatternError patternError(const QString &pattern)
{
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    if (expression.isValid())
        return PatternError();
    return PatternError{true, expression.patternErrorOffset(), expression.errorString()};
}
