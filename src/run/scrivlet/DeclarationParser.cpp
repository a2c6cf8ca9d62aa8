/*
 * Finds VBScript and JScript procedure and class declarations in a file's text, with the comment
 * lines right above each, and for ASP pages the include directives. parse decides by the file's
 * extension whether the text is a page, a plain script file or neither. For a page, maskPage
 * copies the server-side code into one mask per language, and the whole text is copied when the
 * page has no server code at all. collectDeclarations then reads each mask line by line, and the
 * two lists are merged in line order. The masks keep every newline in place, so a line counted in
 * a mask is the same line of the file.
 */
#include "DeclarationParser.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr auto CaseInsensitive = QRegularExpression::CaseInsensitiveOption;

// The server-side code of a file, one text per language, each as long as the file
// with everything else blanked out, so that line numbers stay true.
struct CodeMasks
{
    QString vbscript;
    QString jscript;

    // Both masks start as blanks of the text's length, with each newline where it was: for
    // "ab\ncd" each mask is "  \n  ".
    explicit CodeMasks(const QString &text)
    {
        QString blank(text.size(), u' ');
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'\n')
                blank[i] = u'\n';
        }
        vbscript = blank;
        jscript = blank;
    }

    // Copies the characters in [from, to) to the same positions of one mask; any language other
    // than JScript, None included, goes to the VBScript mask.
    void copy(const QString &text, qsizetype from, qsizetype to, ScriptLanguage language)
    {
        QString &mask = language == ScriptLanguage::JScript ? jscript : vbscript;
        for (qsizetype i = from; i < to; ++i)
            mask[i] = text.at(i);
    }
};

// Takes the language from the first <%@ ... language=... %> directive anywhere in the text; no
// directive, or a name languageFromName does not know, gives the fallback.
ScriptLanguage pageLanguage(const QString &text, ScriptLanguage fallback)
{
    static const QRegularExpression directive(
        QStringLiteral(R"(<%@[^%]*\blanguage\s*=\s*"?\s*([A-Za-z]+))"), CaseInsensitive);
    const QRegularExpressionMatch match = directive.match(text);
    const ScriptLanguage named = match.hasMatch()
                                     ? DeclarationParser::languageFromName(match.captured(1))
                                     : ScriptLanguage::None;
    return named == ScriptLanguage::None ? fallback : named;
}

// Copies the code of the <% %> blocks and the <script runat="server"> elements of
// an ASP page into the masks. Returns false when the text has no such code.
bool maskPage(const QString &text, ScriptLanguage language, CodeMasks &masks)
{
    static const QRegularExpression scriptTag(QStringLiteral(R"(<script\b([^>]*)>)"),
                                              CaseInsensitive);
    static const QRegularExpression runAtServer(QStringLiteral(R"(\brunat\s*=\s*"?server)"),
                                                CaseInsensitive);
    static const QRegularExpression languageAttribute(
        QStringLiteral(R"(\b(?:language\s*=\s*"?|type\s*=\s*"?text/)([A-Za-z]+))"),
        CaseInsensitive);

    // Each pass takes whichever comes first from position, a "<%" block or a <script> tag, and
    // moves position past what it handled, so text inside a handled element is never searched
    // again.
    bool found = false;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype block = text.indexOf(QStringLiteral("<%"), position);
        const QRegularExpressionMatch script = scriptTag.match(text, position);
        const bool scriptFirst = script.hasMatch() && (block < 0 || script.capturedStart() < block);

        if (scriptFirst) {
            const qsizetype start = script.capturedEnd();
            // A script with no closing tag runs to the end of the text.
            qsizetype end = text.indexOf(QStringLiteral("</script"), start, Qt::CaseInsensitive);
            if (end < 0)
                end = text.size();
            const QString attributes = script.captured(1);
            // Only server-side scripts are copied, but a client script is still skipped whole, so
            // a "<%" inside it is not read as a block.
            if (runAtServer.match(attributes).hasMatch()) {
                const QRegularExpressionMatch named = languageAttribute.match(attributes);
                // The language attribute, or a type="text/..." one, names the script's language; a
                // missing or unknown name takes the page's.
                ScriptLanguage scriptLanguage =
                    named.hasMatch() ? DeclarationParser::languageFromName(named.captured(1))
                                     : ScriptLanguage::None;
                if (scriptLanguage == ScriptLanguage::None)
                    scriptLanguage = language;
                masks.copy(text, start, end, scriptLanguage);
                found = true;
            }
            // This lands past the "<" of "</script"; the rest of that tag holds no "<%" or script
            // tag, so searching again from here finds nothing false.
            position = end + 1;
        } else if (block >= 0) {
            // An unclosed block runs to the end of the text; position then passes the end and the
            // loop stops.
            qsizetype end = text.indexOf(QStringLiteral("%>"), block + 2);
            if (end < 0)
                end = text.size();
            // The character right after "<%", or a null QChar when the text ends there.
            const QChar first = block + 2 < text.size() ? text.at(block + 2) : QChar();
            // Directives and <%= %> expressions declare nothing.
            if (first != u'@' && first != u'=')
                masks.copy(text, block + 2, end, language);
            // A directive or expression still counts as found, so a page holding only <%@ %> is
            // not read as plain code.
            found = true;
            // For "<% Sub A %>" at the start, block is 0 and end is 9, so " Sub A " (positions 2
            // to 9) is copied and the search goes on from 11.
            position = end + 2;
        } else {
            break;
        }
    }
    return found;
}

// Gives a VBScript keyword capitals and single spaces: "property   get" becomes "Property Get".
QString canonicalKind(const QString &kind)
{
    QStringList words = kind.simplified().toLower().split(u' ');
    for (QString &word : words)
        word[0] = word.at(0).toUpper();
    return words.join(u' ');
}

// Lets comment lines with no letter or digit, such as "' ------", add nothing to a description.
bool hasWordCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Reads one language's mask line by line: a run of comment lines directly above a
// declaration becomes its description; anything else in between breaks the run.
void collectDeclarations(const QString &mask, ScriptLanguage language,
                         QList<Declaration> &declarations)
{
    static const QRegularExpression vbDeclaration(
        QStringLiteral(R"(^(?:(?:Public|Private)\s+)?(?:Default\s+)?)"
                       R"((Function|Sub|Class|Property\s+(?:Get|Let|Set))\s+([A-Za-z_]\w*))"),
        CaseInsensitive);
    static const QRegularExpression vbComment(QStringLiteral(R"(^(?:'+|rem(?:\s|$)))"),
                                              CaseInsensitive);
    static const QRegularExpression jsDeclaration(
        QStringLiteral(R"(^function\s+([A-Za-z_$][\w$]*)\s*\()"), CaseInsensitive);
    static const QRegularExpression jsComment(QStringLiteral("^//+"));

    const bool vb = language == ScriptLanguage::VBScript;
    const QRegularExpression &comment = vb ? vbComment : jsComment;
    const QStringList lines = mask.split(u'\n');
    QStringList pending;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines are trimmed, so indentation does not stop a match at the line start.
        const QString line = lines.at(i).trimmed();
        const QRegularExpressionMatch commentMatch = comment.match(line);
        // A comment line joins the pending description without its markers, so "''' Adds two"
        // gives "Adds two"; one with no word character is dropped but does not break the run.
        if (commentMatch.hasMatch()) {
            const QString text = line.mid(commentMatch.capturedLength()).trimmed();
            if (hasWordCharacter(text))
                pending << text;
            continue;
        }
        // A declaration must start the trimmed line, so "End Function", "Exit Sub" and calls never
        // match; VBScript may have Public or Private and Default before the keyword.
        const QRegularExpressionMatch match = (vb ? vbDeclaration : jsDeclaration).match(line);
        if (match.hasMatch()) {
            Declaration declaration;
            declaration.language = language;
            declaration.kind = vb ? canonicalKind(match.captured(1)) : QStringLiteral("function");
            declaration.name = match.captured(vb ? 2 : 1);
            // VBScript keeps the whole trimmed line; JScript drops one trailing "{", so "function
            // add(a, b) {" gives "function add(a, b)".
            declaration.signature = vb ? line : line.chopped(line.endsWith(u'{') ? 1 : 0).trimmed();
            // i counts from 0; since the masks keep every newline, i + 1 is the line in the file.
            declaration.line = int(i + 1);
            declaration.description = pending;
            declarations << declaration;
        }
        // Any other line, blank ones and those blanked out of the mask included, ends the run, so
        // a comment separated by an empty line is not attached.
        pending.clear();
    }
}

} // namespace

// A None default becomes VBScript, so a page without a directive always has a language.
DeclarationParser::DeclarationParser(ScriptLanguage defaultLanguage)
    : m_defaultLanguage(defaultLanguage == ScriptLanguage::None ? ScriptLanguage::VBScript
                                                                : defaultLanguage)
{}

ParsedSource DeclarationParser::parse(const QString &text, const QString &fileName) const
{
    // Lower-casing makes "Default.ASP" a page too.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool page = suffix == QStringLiteral("asp") || suffix == QStringLiteral("asa") ||
                      suffix == QStringLiteral("inc");
    ScriptLanguage wholeFile = ScriptLanguage::None;
    if (suffix == QStringLiteral("js"))
        wholeFile = ScriptLanguage::JScript;
    else if (suffix == QStringLiteral("vbs") || suffix == QStringLiteral("cls") ||
             suffix == QStringLiteral("bas"))
        wholeFile = ScriptLanguage::VBScript;

    ParsedSource result;
    // Other extensions give parsed false and no declarations or includes.
    if (!page && wholeFile == ScriptLanguage::None)
        return result;
    result.parsed = true;

    CodeMasks masks(text);
    if (page) {
        const ScriptLanguage language = pageLanguage(text, m_defaultLanguage);
        // An include file or global.asa without any script delimiters is plain code.
        if (!maskPage(text, language, masks))
            wholeFile = language;

        // Includes come from the whole page text in order of appearance, in both file= and
        // virtual= forms, with the path exactly as written.
        static const QRegularExpression include(
            QStringLiteral(R"re(<!--\s*#include\s+(?:file|virtual)\s*=\s*"([^"]+)"\s*-->)re"),
            CaseInsensitive);
        for (const QRegularExpressionMatch &match : include.globalMatch(text))
            result.includes << match.captured(1);
    }
    // Plain script files, and pages with no server code, have all their text copied into one mask.
    if (wholeFile != ScriptLanguage::None)
        masks.copy(text, 0, text.size(), wholeFile);

    collectDeclarations(masks.vbscript, ScriptLanguage::VBScript, result.declarations);
    collectDeclarations(masks.jscript, ScriptLanguage::JScript, result.declarations);
    // Each list is already in line order; the stable sort interleaves them and keeps VBScript
    // first where both languages declare on the same line.
    std::stable_sort(result.declarations.begin(), result.declarations.end(),
                     [](const Declaration &a, const Declaration &b) { return a.line < b.line; });
    return result;
}

ScriptLanguage DeclarationParser::languageFromName(const QString &name)
{
    // Trimmed and case-blind, so " JavaScript " gives JScript.
    const QString lower = name.trimmed().toLower();
    if (lower == QStringLiteral("vbscript") || lower == QStringLiteral("vbs"))
        return ScriptLanguage::VBScript;
    if (lower == QStringLiteral("jscript") || lower == QStringLiteral("javascript"))
        return ScriptLanguage::JScript;
    return ScriptLanguage::None;
}

QString DeclarationParser::languageName(ScriptLanguage language)
{
    switch (language) {
    case ScriptLanguage::VBScript:
        return QStringLiteral("VBScript");
    case ScriptLanguage::JScript:
        return QStringLiteral("JScript");
    case ScriptLanguage::None:
        break;
    }
    // None, and any value not listed, gives an empty name.
    return QString();
}
