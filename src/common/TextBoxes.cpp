#include "common/TextBoxes.h"

#include <QPlainTextEdit>

namespace {
// Far beyond any command line or run log line a person writes.
constexpr qsizetype LongText = 64 * 1024;
} // namespace

void setBoxText(QPlainTextEdit *box, const QString &text)
{
    box->setWordWrapMode(text.size() > LongText ? QTextOption::WrapAnywhere
                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setPlainText(text);
}
