#include "common/TextBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <limits>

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

QString boxText(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void allowLongText(QLineEdit *box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}
