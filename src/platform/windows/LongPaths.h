#pragma once

#include <QString>

// The form of a path to give the wide file functions: the full path, as the
// system would make it, and beyond the old 260-character limit in the
// "\\?\" form, which those functions take up to 32,767 characters long.
QString win32Path(const QString &path);

// The path as a user writes it, without the "\\?\" form.
QString displayPath(const QString &path);

// A path in the form win32Path gives, alive for as long as the call that is
// handed it. Every path a file function gets is one of these, so temporary
// and backup names, longer than the file's own, reach the system in the
// long form too.
class SystemPath
{
public:
    explicit SystemPath(const QString &path)
        : m_text(win32Path(path))
    {}
    const QString &text() const { return m_text; }
    const wchar_t *wide() const { return reinterpret_cast<const wchar_t *>(m_text.utf16()); }

private:
    QString m_text;
};
