#include "diagnostics/SecretMasking.h"

#include <QRegularExpression>

QString maskSecrets(const QString &text)
{
    // The value runs to the next ";" or the end; a braced or quoted value may
    // hold ";" and doubled closing marks. Masking too much is better than showing a password.
    static const QRegularExpression secret(
        QStringLiteral("((?:^|[;\\s,|\"'])\\s*(?:PWD|Password)\\s*=\\s*)"
                       "(\\{(?:[^}]|\\}\\})*\\}?|\"(?:[^\"]|\"\")*\"?|'(?:[^']|'')*'?|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(secret, QStringLiteral("\\1********"));
    return masked;
}
