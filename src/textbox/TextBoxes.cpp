#include "textbox/TextBoxes.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// Unicode's mandatory breaks: LF, VT, FF, CR, NEL and the line and paragraph
// separators.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'\n' && u <= u'\r') || u == u'\u0085' || u == u'\u2028' || u == u'\u2029';
}

// A box runs every change through its validator, set texts included, and
// takes the text as the validator leaves it.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        if (std::none_of(input.cbegin(), input.cend(), isLineBreak))
            return Acceptable;
        const qsizetype pairsBefore = QStringView(input).first(position).count(u"\r\n");
        input.replace(QLatin1String("\r\n"), QLatin1String(" "));
        std::replace_if(input.begin(), input.end(), isLineBreak, QLatin1Char(' '));
        // A pair before the caret became one character.
        position -= int(pairsBefore);
        return Acceptable;
    }
};

} // namespace

void makeSettingsBox(QLineEdit *box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(new OneLineValidator(box));
}
