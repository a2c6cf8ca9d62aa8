#include "platform/windows/CodePage.h"

#include "platform/TextCodec.h"

#include <windows.h>

#include <limits>

QString fromSystemCodePage(const QByteArray &bytes)
{
    // A UTF-8 system takes a file that is not UTF-8 the way the other
    // platforms do, rather than as replacement characters.
    if (::GetACP() == CP_UTF8 || bytes.isEmpty() || bytes.size() > std::numeric_limits<int>::max())
        return decodeText(bytes);
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString text(length, Qt::Uninitialized);
    ::MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()),
                          reinterpret_cast<wchar_t *>(text.data()), length);
    return text;
}

namespace {

QByteArray encode(const QString &text, BOOL *lacking)
{
    if (::GetACP() == CP_UTF8 || text.isEmpty() || text.size() > std::numeric_limits<int>::max())
        return encodeText(text);
    // No best-fit mapping: it could turn a character into a quote or a
    // separator that the Scrivlet would read as syntax.
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                             nullptr, 0, nullptr, lacking);
    QByteArray bytes(length, Qt::Uninitialized);
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(),
                          length, nullptr, nullptr);
    return bytes;
}

// The first character, whole, that the code page lacks.
QString firstLacking(const QString &text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype length = text.at(at).isHighSurrogate() ? 2 : 1;
        BOOL lacking = FALSE;
        encode(text.mid(at, length), &lacking);
        if (lacking)
            return text.mid(at, length);
        at += length - 1;
    }
    return QString();
}

} // namespace

QByteArray toSystemCodePage(const QString &text)
{
    return encode(text, nullptr);
}

Result<QByteArray> toSystemCodePageExactly(const QString &text)
{
    BOOL lacking = FALSE;
    Result<QByteArray> result{encode(text, &lacking), Status::ok()};
    if (lacking) {
        result.value.clear();
        result.status = Status::failed(
            ERROR_NO_UNICODE_TRANSLATION,
            QStringLiteral("The character \"%1\" has no place in the system code page %2: "
                           "use another name, or a system locale that holds it (Region "
                           "settings, \"Language for non-Unicode programs\")")
                .arg(firstLacking(text))
                .arg(::GetACP()));
    }
    return result;
}
