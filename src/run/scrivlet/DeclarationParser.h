#pragma once

#include <QList>
#include <QString>
#include <QStringList>

enum class ScriptLanguage { None, VBScript, JScript };

struct Declaration
{
    ScriptLanguage language = ScriptLanguage::None;
    QString kind; // "Function", "Sub", "Class", "Property Get", ... or "function"
    QString name;
    QString signature; // the declaring line, trimmed
    int line = 0;      // 1-based
    QStringList description;
};

struct ParsedSource
{
    bool parsed = false; // false for files that hold no script this parser reads
    QList<Declaration> declarations;
    QStringList includes;
};

// Finds the procedure and class declarations of VBScript and JScript code, and the
// comment lines directly above each, in ASP pages and in plain script files.
class DeclarationParser
{
public:
    explicit DeclarationParser(ScriptLanguage defaultLanguage);

    // fileName decides by its extension how the text is read.
    ParsedSource parse(const QString &text, const QString &fileName) const;

    static ScriptLanguage languageFromName(const QString &name);
    static QString languageName(ScriptLanguage language);

private:
    ScriptLanguage m_defaultLanguage;
};
