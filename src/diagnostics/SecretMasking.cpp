#include "diagnostics/SecretMasking.h"

#include <QRegularExpression>

QString maskSecrets(const QString &text)
{
    // The value runs to the next ";" (or the end); a braced value may hold ";".
    static const QRegularExpression secret(
        QStringLiteral(R"(((?:^|[;\s,|"'])\s*(?:PWD|Password)\s*=\s*)(\{[^}]*\}?|[^;|,]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(secret, QStringLiteral("\\1********"));
    return masked;
}
