#include "common/TextBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

namespace {
// Far beyond any command line or run log line a person writes.
constexpr qsizetype LongText = 64 * 1024;
} // namespace

void setBoxWrapping(QPlainTextEdit *box, qsizetype length)
{
    box->setWordWrapMode(length > LongText ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void allowLongText(QLineEdit *box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}
