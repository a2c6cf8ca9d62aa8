#include "platform/DesktopFont.h"

#include "platform/windows/Win32Support.h"

#include <QApplication>
#include <QFont>

namespace {

// The system may name the dialog font by an alias ("MS Shell Dlg") that only
// its own font mapper resolves; Qt's font database lists no such family and
// falls back to whatever face it finds first.
QString realFace(const LOGFONTW &logical)
{
    QString face = fromWideText(logical.lfFaceName);
    HFONT font = ::CreateFontIndirectW(&logical);
    HDC context = ::CreateCompatibleDC(nullptr);
    if (font && context) {
        const HGDIOBJ old = ::SelectObject(context, font);
        wchar_t name[LF_FACESIZE] = {};
        const int length = ::GetTextFaceW(context, LF_FACESIZE, name);
        if (length > 1)
            face = fromWideText(name, length - 1);
        ::SelectObject(context, old);
    }
    if (context)
        ::DeleteDC(context);
    if (font)
        ::DeleteObject(font);
    return face;
}

} // namespace

void useDesktopFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return;
    QFont font = QApplication::font();
    font.setFamilies({realFace(metrics.lfMessageFont)});
    QApplication::setFont(font);
}
