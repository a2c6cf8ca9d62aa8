/*
 * Finds captions that need more room than their widgets give them. clippedCaptions walks a window
 * and all its descendants and passes each widget of a known type to a check function. Each check
 * measures the text with the widget's font and compares it with the area the widget's style
 * reserves for it. The checks return either an empty string or a message built by clipping, and
 * clippedCaptions collects the non-empty ones. Labels are measured as plain, word-wrapped or rich
 * text; buttons, drop-down lists and group-box titles use their style's sub-element or sub-control
 * rectangles.
 */
#include "support/CaptionFit.h"

#include "support/DrawnFrames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// An ampersand marks the next character as a shortcut and is not drawn, so "&&" draws one
// ampersand. For example, "&Save && Exit" becomes "Save & Exit". A lone trailing ampersand is
// kept, because nothing follows it.
QString withoutMnemonics(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// Either dimension being short is enough to report. An example message: cmdOK "OK" needs 30x16 px,
// has 24x16.
QString clipping(const QWidget *control, const QString &caption, QSize needed, QSize available)
{
    if (needed.width() <= available.width() && needed.height() <= available.height())
        return QString();
    return QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6")
        .arg(control->objectName(), caption)
        .arg(needed.width())
        .arg(needed.height())
        .arg(available.width())
        .arg(available.height());
}

// Measures a single line: one line height and the width of the caption as drawn.
QSize textSize(const QWidget *control, const QString &caption)
{
    const QFontMetrics metrics = control->fontMetrics();
    return QSize(metrics.horizontalAdvance(withoutMnemonics(caption)), metrics.height());
}

QString checkLabel(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty())
        return QString();
    const int margin = label->margin();
    // contentsRect already excludes the frame; the label's margin is then taken off each of the
    // four sides.
    const QSize available = label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
    // The AutoText case follows QLabel's own test for whether text is treated as rich text.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize needed;
    // The document margin is zero, so only the text itself is measured. With word wrap, the width
    // is fixed to the room available, so any overflow shows up in the height. Without it,
    // idealWidth gives the widest unwrapped line.
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(available.width());
        needed = QSize(
            int(std::ceil(label->wordWrap() ? document.size().width() : document.idealWidth())),
            int(std::ceil(document.size().height())));
    } else if (label->wordWrap()) {
        // Wrapping inside the available width leaves the needed height as the measure that can
        // exceed the room.
        needed = label->fontMetrics()
                     .boundingRect(QRect(QPoint(), available),
                                   int(label->alignment()) | Qt::TextWordWrap, text)
                     .size();
    } else {
        const QFontMetrics metrics = label->fontMetrics();
        int width = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        // Plain text uses its widest line, and one line height per line. For example, three lines
        // at 16 px need 48 px.
        needed = QSize(width, metrics.height() * int(lines.size()));
    }
    return clipping(label, text, needed, available);
}

QString checkButton(QAbstractButton *button, QStyle::SubElement contents)
{
    if (button->text().isEmpty())
        return QString();
    // The option is filled as the button would fill it, so subElementRect returns the same content
    // area the style draws into.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.rect = button->rect();
    const QRect area = button->style()->subElementRect(contents, &option, button);
    QSize needed = textSize(button, button->text());
    // An icon adds its own width plus 4 more pixels to the room the caption needs.
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    return clipping(button, button->text(), needed, area.size());
}

QString checkGroupBox(QGroupBox *box)
{
    if (box->title().isEmpty())
        return QString();
    QStyleOptionGroupBox option;
    initGroupBoxOption(box, option);
    // The label rectangle comes from the same option initGroupBoxOption fills, so its left edge is
    // where the style places the title.
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The title fits when it ends inside the frame's border.
    const QSize available(box->width() - label.left() - 1, box->height());
    return clipping(box, box->title(), label.size(), available);
}

// A drop-down list shows its current entry beside the arrow.
QString checkComboBox(QComboBox *list)
{
    if (list->currentText().isEmpty())
        return QString();
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    option.editable = list->isEditable();
    // The edit field is the part of the box beside the arrow, where the current entry is drawn.
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    return clipping(list, list->currentText(), textSize(list, list->currentText()), field.size());
}

} // namespace

QStringList clippedCaptions(QWidget *window)
{
    // Polishing first applies style and font settings, so measurements match what is drawn.
    // findChildren searches all descendants, hidden ones included, and the window itself is added
    // at the front so it is checked too.
    window->ensurePolished();
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    QStringList clipped;
    for (QWidget *widget : widgets) {
        widget->ensurePolished();
        QString problem;
        if (auto *label = qobject_cast<QLabel *>(widget))
            problem = checkLabel(label);
        else if (auto *box = qobject_cast<QCheckBox *>(widget))
            problem = checkButton(box, QStyle::SE_CheckBoxContents);
        else if (auto *option = qobject_cast<QRadioButton *>(widget))
            problem = checkButton(option, QStyle::SE_RadioButtonContents);
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            problem = checkButton(button, QStyle::SE_PushButtonContents);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            problem = checkGroupBox(group);
        else if (auto *list = qobject_cast<QComboBox *>(widget))
            problem = checkComboBox(list);
        // Widgets of other types, and checks that find the caption fits, give an empty string and
        // are skipped.
        if (!problem.isEmpty())
            clipped << problem;
    }
    return clipped;
}
