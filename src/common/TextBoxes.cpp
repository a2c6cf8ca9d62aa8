#include "common/TextBoxes.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {
// Far beyond any command line or run log line a person writes.
constexpr qsizetype LongText = 64 * 1024;
} // namespace

void setBoxWrapping(QPlainTextEdit *box, qsizetype length)
{
    box->setWordWrapMode(length > LongText ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void setBoxText(QPlainTextEdit *box, const QString &text)
{
    setBoxWrapping(box, text.size());
    box->setPlainText(text);
}

QString boxText(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
