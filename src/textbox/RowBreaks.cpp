#include "textbox/RowBreaks.h"

#include <QTextBoundaryFinder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace {

// Characters after a place that decide whether a row may break there.
constexpr qsizetype BreakReach = 32;

// ASCII letters, digits and the marks that the line breaking rules glue to
// them on both sides: no row breaks within a run of these, which is most of
// a log's text, so such a run is wrapped without asking the rules.
bool gluedInWord(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return u < 128 && QStringView(u".,:;\"'#&*<=>@^_`~").contains(c);
}

// Of those, the ones a row may start with after a space: the rules keep
// quotes and full stops with what comes before them.
bool startsWord(QChar c)
{
    return gluedInWord(c) && !QStringView(u".,:;\"'").contains(c);
}

// Unicode's line breaking classes of the printable ASCII characters and the
// tab; Other stands for every character the finder is left to.
enum Class : quint8 { OP, CL, CP, QU, EX, SY, IS, PR, PO, NU, AL, HY, BA, SP, Other };

constexpr Class classOfChar(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return NU;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return AL;
    switch (c) {
    case u' ':
        return SP;
    case u'\t':
    case u'|':
        return BA;
    case u'!':
    case u'?':
        return EX;
    case u'"':
    case u'\'':
        return QU;
    case u'$':
    case u'+':
    case u'\\':
        return PR;
    case u'%':
        return PO;
    case u'(':
    case u'[':
    case u'{':
        return OP;
    case u')':
    case u']':
        return CP;
    case u'}':
        return CL;
    case u',':
    case u'.':
    case u':':
    case u';':
        return IS;
    case u'-':
        return HY;
    case u'/':
        return SY;
    default:
        return c > u' ' && c < 0x7f ? AL : Other;
    }
}

constexpr auto AsciiClasses = [] {
    std::array<Class, 128> classes{};
    for (char16_t c = 0; c < 128; ++c)
        classes[c] = classOfChar(c);
    return classes;
}();

Class classOf(char16_t c)
{
    return c < 128 ? AsciiClasses[c] : Other;
}

// Whether a row may break between two classes: Direct, only after spaces
// (Indirect), or never (Prohibited). Rows: the class before; columns, in the
// order of Class: the class after.
constexpr const char *PairRules[] = {
    "PPPPPPPPPPPPP", // OP
    "DPPIPPPDDDDII", // CL
    "DPPIPPPDDIIII", // CP
    "PPPIPPPIIIIII", // QU
    "DPPIPPPDDDDII", // EX
    "DPPIPPPDDDDII", // SY
    "DPPIPPPDDDIII", // IS
    "DPPIPPPDDIIII", // PR
    "DPPIPPPDDIIII", // PO
    "IPPIPPPIIIIII", // NU
    "IPPIPPPIIIIII", // AL
    "DPPIPPPDDIDII", // HY
    "DPPIPPPDDDDII", // BA
};

// No row breaks inside a number such as "$(1,234.5)%". Spaces do not end
// one, and a number's end takes back the breaks that its parts allowed.
enum NumberPart : quint8 { NotNumber, Affix, Opening, Digit, Separator, Closing };

NumberPart numberPart(Class cls, char16_t c)
{
    switch (cls) {
    case PR:
    case PO:
        return Affix;
    case OP:
    case HY:
        return Opening;
    case NU:
        return Digit;
    case SY:
    case IS:
        return Separator;
    case CL:
    case CP:
        return Closing;
    default:
        // Mathematical symbols join a number as separators do.
        return c == u'<' || c == u'=' || c == u'>' || c == u'~' ? Separator : NotNumber;
    }
}

enum NumberStep : quint8 { Outside, Begins, GoesOn, Ends };

// What a part does after the one before it: rows as the part before.
constexpr NumberStep NumberSteps[6][6] = {
    {Outside, Begins, Begins, Begins, Outside, Outside}, // NotNumber
    {Outside, Begins, GoesOn, GoesOn, Outside, Outside}, // Affix
    {Outside, Begins, Begins, GoesOn, Outside, Outside}, // Opening
    {Ends, Ends, Ends, GoesOn, GoesOn, GoesOn},          // Digit
    {Ends, Ends, Ends, GoesOn, GoesOn, GoesOn},          // Separator
    {Ends, GoesOn, Ends, Ends, Ends, Ends},              // Closing
};

// The finder's answer for printable ASCII, or -1 for other text.
qsizetype previousAsciiBreak(QStringView text, qsizetype position)
{
    QVarLengthArray<bool, 512> breaks(text.size(), false);
    Class before = SP;
    Class last = SP;
    NumberPart numberBefore = NotNumber;
    qsizetype numberStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const Class cls = classOf(c);
        if (cls == Other)
            return -1;
        if (i == 0) {
            before = last = cls;
            continue;
        }
        if (cls == SP) {
            last = SP;
            continue;
        }
        const NumberPart part = numberPart(cls, c);
        switch (NumberSteps[numberBefore][part]) {
        case Ends:
            std::fill(breaks.begin() + numberStart + 1, breaks.begin() + i, false);
            numberBefore = NotNumber;
            break;
        case Outside:
            numberBefore = NotNumber;
            break;
        case Begins:
            numberStart = i;
            numberBefore = part;
            break;
        case GoesOn:
            numberBefore = part;
            break;
        }
        // A row that starts with spaces breaks after them as after a letter.
        const char rule = PairRules[before == SP ? AL : before][cls];
        breaks[i] = rule == 'D' || (rule == 'I' && last == SP);
        before = last = cls;
    }
    // The end of the text ends a number too.
    if (NumberSteps[numberBefore][NotNumber] == Ends)
        std::fill(breaks.begin() + numberStart + 1, breaks.end(), false);
    qsizetype found = std::min(position, text.size()) - 1;
    while (found > 0 && !breaks[found])
        --found;
    return std::max(found, qsizetype(0));
}

} // namespace

namespace RowBreaks {

qsizetype previousLineBreak(QStringView text, qsizetype position)
{
    const qsizetype ascii = previousAsciiBreak(text, position);
    if (ascii >= 0)
        return ascii;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    lines.setPosition(position);
    return std::max(lines.toPreviousBoundary(), qsizetype(0));
}

bool hangs(QChar c)
{
    if (c.unicode() < 128)
        return c == u' ' || c == u'\t';
    return (c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != u'\u2007' &&
            c != u'\u202F');
}

qsizetype breakBefore(QStringView text, qsizetype lineStart, qsizetype at)
{
    const qsizetype reach = std::min(text.size(), at + BreakReach);
    const qsizetype lineBreak = text.sliced(at, reach - at).indexOf(u'\n');
    const qsizetype end = lineBreak < 0 ? reach : at + lineBreak;
    // The word that does not fit, after the spaces before it.
    qsizetype word = at;
    while (word > lineStart && !hangs(text.at(word - 1)))
        --word;
    if (word > lineStart) {
        qsizetype spaces = word - 1;
        while (spaces > lineStart && hangs(text.at(spaces - 1)))
            --spaces;
        // A word of glued characters breaks after the spaces before it,
        // unless an opening bracket holds them; most of a log's rows do.
        const QChar before = spaces > lineStart ? text.at(spaces - 1) : QChar(u' ');
        bool glued =
            startsWord(text.at(word)) && before != u'(' && before != u'[' && before != u'{';
        for (qsizetype i = word + 1; glued && i <= at; ++i)
            glued = gluedInWord(text.at(i));
        if (glued)
            return word;
        // Otherwise the rules decide, in the word and the spaces before it.
        const qsizetype from = spaces > lineStart ? spaces - 1 : lineStart;
        const qsizetype opportunity =
            previousLineBreak(text.sliced(from, end - from), at - from + 1);
        if (opportunity > 0 && from + opportunity > lineStart)
            return from + opportunity;
    }
    const QStringView row = text.sliced(lineStart, end - lineStart);
    const qsizetype opportunity = previousLineBreak(row, at - lineStart + 1);
    if (opportunity > 0)
        return lineStart + opportunity;
    // A word wider than the row is cut between two characters as drawn.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, row);
    graphemes.setPosition(int(at - lineStart));
    const qsizetype cut =
        graphemes.isAtBoundary() ? at - lineStart : graphemes.toPreviousBoundary();
    return cut > 0 ? lineStart + cut : at;
}

} // namespace RowBreaks
