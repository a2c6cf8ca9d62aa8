/*
 * Fills a ScrivletOptions from arguments shaped --key or --key=value: the key is lowercased and
 * looked up in one table of text fields and one of switches, both holding pointers into the
 * options being filled, while --i is split into folders on its own. An argument without a leading
 * -- or with an unknown key goes to ignored, and a repeated key keeps its last value.
 */
#include "ScrivletOptions.h"

#include "run/ScrivletPaths.h"

#include <QHash>

namespace {

// A lone quote is kept, since the value must be at least two characters long and must start and
// end with one.
QString unquoted(const QString &value)
{
    // The configurator's split removes the quotes; a caller that passes the
    // command line through a POSIX shell by hand may leave a pair behind.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

ScrivletOptions ScrivletOptions::parse(const QStringList &arguments)
{
    ScrivletOptions options;

    // A key missing from a table yields a null pointer, which sends the argument on to the next
    // test.
    const QHash<QString, QString *> values{
        {QStringLiteral("o"), &options.outputFolder},
        {QStringLiteral("project"), &options.projectName},
        {QStringLiteral("webroot"), &options.webRoot},
        {QStringLiteral("db"), &options.databases},
        {QStringLiteral("databasetypes"), &options.databaseTypes},
        {QStringLiteral("dsn"), &options.connectionStrings},
        {QStringLiteral("compath"), &options.objectFolder},
        {QStringLiteral("htmlhelpprog"), &options.htmlHelpProgram},
        {QStringLiteral("musthave"), &options.mustHave},
        {QStringLiteral("mustnothave"), &options.mustNotHave},
        {QStringLiteral("defaultlanguage"), &options.defaultLanguage},
        {QStringLiteral("css"), &options.styleSheet},
    };
    const QHash<QString, bool *> switches{
        {QStringLiteral("useincludes"), &options.useIncludes},
        {QStringLiteral("gsp"), &options.guessStoredProcedures},
        {QStringLiteral("cs"), &options.colourCoding},
        {QStringLiteral("l"), &options.lineNumbers},
        {QStringLiteral("c"), &options.colourCodeEntities},
        {QStringLiteral("h"), &options.hyperlinkEntities},
        {QStringLiteral("displaydescriptions"), &options.displayDescriptions},
        {QStringLiteral("v"), &options.verbose},
        {QStringLiteral("hh"), &options.htmlHelp},
        {QStringLiteral("txt"), &options.textOutput},
        {QStringLiteral("e"), &options.extras},
    };

    for (const QString &argument : arguments) {
        if (!argument.startsWith(QStringLiteral("--"))) {
            options.ignored << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // In --o=out the "=" sits at 3, so the key is mid(2, 1), "o"; without "=" the length -1
        // takes the rest, so --V gives "v".
        const QString key = argument.mid(2, equals < 0 ? -1 : equals - 2).toLower();
        const QString value = equals < 0 ? QString() : unquoted(argument.mid(equals + 1));

        if (key == QStringLiteral("i")) {
            options.inputFolders = splitInputFolders(value);
        } else if (QString *target = values.value(key)) {
            *target = value;
            // Only --o records that it appeared, even when its value is empty.
            if (key == QStringLiteral("o"))
                options.hasOutputFolder = true;
        } else if (bool *target = switches.value(key)) {
            // A bare switch counts as set.
            *target = equals < 0 || value.trimmed() == QStringLiteral("1");
        } else {
            options.ignored << argument;
        }
    }
    return options;
}
