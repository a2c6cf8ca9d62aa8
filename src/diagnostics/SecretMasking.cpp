#include "diagnostics/SecretMasking.h"

#include <QRegularExpression>

QString maskSecrets(const QString &text)
{
    // Every password key the SQL Server, Access and MySQL drivers accept: the
    // MySQL driver's multi-factor PWD1 to PWD3 and PASSWORD1 to PASSWORD3, and the
    // Jet provider's database passwords. The value runs to the next ";" or the
    // end; a braced or quoted value may hold ";" and doubled closing marks.
    // Masking too much is better than showing a password.
    static const QRegularExpression secret(
        QStringLiteral("((?:^|[;\\s,|\"'])\\s*"
                       "(?:PWD[1-3]?|Password[1-3]?|Old\\s+Password|"
                       "(?:Jet\\s*OLEDB\\s*:\\s*)?(?:New\\s+)?Database\\s+Password)\\s*=\\s*)"
                       "(\\{(?:[^}]|\\}\\})*\\}?|\"(?:[^\"]|\"\")*\"?|'(?:[^']|'')*'?|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(secret, QStringLiteral("\\1********"));
    return masked;
}
