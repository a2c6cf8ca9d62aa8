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

QByteArray toSystemCodePage(const QString &text)
{
    if (::GetACP() == CP_UTF8 || text.isEmpty() || text.size() > std::numeric_limits<int>::max())
        return encodeText(text);
    // No best-fit mapping: it could turn a character into a quote or a
    // separator that the Scrivlet would read as syntax.
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    QByteArray bytes(length, Qt::Uninitialized);
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(),
                          length, nullptr, nullptr);
    return bytes;
}
