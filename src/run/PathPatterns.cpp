#include "PathPatterns.h"

PathPatterns::PathPatterns(const QString &mustHave, const QString &mustNotHave)
    : m_mustHave(compile(mustHave))
    , m_mustNotHave(compile(mustNotHave))
{}

QRegularExpression PathPatterns::compile(const QString &pattern)
{
    QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    // A walk matches thousands of paths; compiling now keeps that out of the
    // first match and out of a race between threads.
    expression.optimize();
    return expression;
}

PathPatterns::Verdict PathPatterns::verdict(const QString &path) const
{
    if (!m_mustHave.match(path).hasMatch())
        return Verdict::NotContained;
    if (!m_mustNotHave.pattern().isEmpty() && m_mustNotHave.match(path).hasMatch())
        return Verdict::Excluded;
    return Verdict::Kept;
}

QString PathPatterns::excludingMatch(const QString &path) const
{
    if (m_mustNotHave.pattern().isEmpty())
        return QString();
    return m_mustNotHave.match(path).captured(0);
}

PatternError patternError(const QString &pattern)
{
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    if (expression.isValid())
        return PatternError();
    return PatternError{true, expression.patternErrorOffset(), expression.errorString()};
}
