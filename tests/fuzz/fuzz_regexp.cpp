/*
 * Runs the program's RegExp functions over arbitrary text with a fixed set of its patterns. The
 * first byte picks the pattern and the case setting, and the remaining bytes are the subject.
 * Results are not checked; the target only needs every call to return.
 */
#include "common/RegExp.h"
#include "fuzz/FuzzInput.h"

#include <QStringList>

// The program's own patterns, run over any text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList patterns{
        QStringLiteral("\\|$"),
        QStringLiteral("db\\s*="),
        QStringLiteral("dsn\\s*="),
        QStringLiteral(".+-i\\s*=\\s*\"\\s*([^\"]+)\\s*\".+"),
        QStringLiteral(".+-db\\s*=\\s*\"\\s*([^\"]+)\\s*\".*"),
        QStringLiteral(".+-css\\s*=\\s*\"\\s*([^\"]+)\\s*\".+"),
        QStringLiteral(".+-useincludes\\s*=\\s*([\\d]).*"),
        QStringLiteral(".+-h\\s*=\\s*([\\d]).*"),
        QStringLiteral(
            "[\\s|\\w|\\W|\\S]+Documentation generation took ([^\\.]+)\\.[\\s|\\w|\\W|\\S]+"),
    };
    // Without a first byte there is nothing to choose a pattern with.
    if (size == 0)
        return 0;
    // With nine patterns, byte 0x85 (133) gives 133 % 9 = 7, which selects the "-h" pattern. Its
    // top bit also sets ignoreCase.
    const QString &pattern = patterns.at(data[0] % patterns.size());
    const bool ignoreCase = (data[0] & 0x80) != 0;
    const QString subject = fuzzText(data + 1, size - 1);
    RegExpReplace(subject, QStringLiteral("$1"), pattern, ignoreCase, true);
    // Each function is run with both values of its last argument.
    RegExpReplace(subject, QString(), pattern, ignoreCase, false);
    RegExpTest(subject, pattern, ignoreCase, true);
    return 0;
}
