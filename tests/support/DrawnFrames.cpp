#include "support/DrawnFrames.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Frame lines of the common styles stand out from the window by about 1.2:1,
// some 25 levels of each colour channel; smoothing stays under a few levels.
constexpr int LineDifference = 10;

struct Frame
{
    QWidget *widget;
    // In the window's device-independent pixels; its lines lie on its edges.
    QRect rect;
    // Device-independent pixels at each end of a side left out for the corners.
    int corner;
    // Where the top side gives way to a title.
    QRect title;
};

// The part of a widget that its ancestors do not clip, in the window's coordinates.
QRect unclipped(const QWidget *widget, const QWidget *window)
{
    QRect visible(widget->mapTo(window, QPoint()), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        visible &= QRect(up->mapTo(window, QPoint()), up->size());
    return visible;
}

// Where the style draws a group box's frame: styles place the top line by
// the title's font, the indicators or the box's edge, so it is drawn alone
// and measured.
QRect groupFrame(QGroupBox *box, QStyleOptionGroupBox option)
{
    QImage alone(box->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    {
        QPainter painter(&alone);
        option.subControls = QStyle::SC_GroupBoxFrame;
        box->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, box);
    }
    QRect drawn;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (qAlpha(alone.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

QList<Frame> framesOf(QWidget *window)
{
    QList<Frame> frames;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        const QPoint origin = widget->mapTo(window, QPoint());
        if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            QStyleOptionGroupBox option;
            initGroupBoxOption(box, option);
            const QStyle *style = box->style();
            const QRect frame = groupFrame(box, option);
            const QRect title =
                style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            frames.append({box, frame.translated(origin), 6, title.translated(origin)});
        } else if (auto *list = qobject_cast<QAbstractScrollArea *>(widget)) {
            if (list->frameShape() != QFrame::NoFrame && list->frameWidth() > 0)
                frames.append({list, list->frameRect().translated(origin), 2, QRect()});
        }
    }
    return frames;
}

bool isControl(const QWidget *widget)
{
    // A window's scrolling client holds controls rather than being one.
    if (qobject_cast<const QScrollArea *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractScrollArea *>(widget) ||
           qobject_cast<const QLabel *>(widget) || qobject_cast<const QTabBar *>(widget);
}

// The visible controls that are not parts of another control.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || !isControl(widget))
            continue;
        bool part = false;
        for (QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || isControl(up);
        if (!part)
            controls.append(widget);
    }
    return controls;
}

// What a control draws, in the window's coordinates.
QRect drawnRect(QWidget *control, QWidget *window)
{
    QRect drawn = control->rect();
    QSize size = drawn.size();
    if (auto *label = qobject_cast<QLabel *>(control)) {
        const QFontMetrics metrics = label->fontMetrics();
        size = QSize(metrics.horizontalAdvance(label->text()), metrics.height());
    } else if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
        size = control->sizeHint();
    }
    size = size.boundedTo(drawn.size());
    // Left aligned and centred in height, as the program places them.
    drawn = QRect(QPoint(0, (drawn.height() - size.height()) / 2), size);
    return drawn.translated(control->mapTo(window, QPoint()));
}

int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

struct Side
{
    const char *name;
    bool vertical;
    // The line's place across the side, and its ends along it, in device pixels.
    double at;
    double from;
    double to;
    // Which way is outside.
    int outward;
};

// Whether the line shows at one place along a side: some pixel on it differs
// from the pixels just outside and just inside. Two pixels on each side stand
// for the background there, as a scaled line can smear into the nearer one.
bool drawnAt(const QImage &image, const Side &side, int along, double scale)
{
    const auto pixel = [&](int across) {
        return side.vertical ? image.pixel(across, along) : image.pixel(along, across);
    };
    const int first = int(std::floor(side.at)) - 1;
    const int last = int(std::ceil(side.at + scale));
    const int extent = side.vertical ? image.width() : image.height();
    if (first - 3 < 0 || last + 3 >= extent)
        return true;
    const auto standsOut = [&](QRgb line, int from, int way) {
        return std::max(difference(line, pixel(from + 2 * way)),
                        difference(line, pixel(from + 3 * way))) >= LineDifference;
    };
    for (int across = first; across <= last; ++across) {
        const QRgb line = pixel(across);
        if (standsOut(line, first, -1) && standsOut(line, last, 1))
            return true;
    }
    return false;
}

// The colours across a side, for a failure's message.
QString profile(const QImage &image, const Side &side, int along)
{
    QStringList colours;
    const int extent = side.vertical ? image.width() : image.height();
    for (int across = int(side.at) - 4; across <= int(side.at) + 4; ++across) {
        if (across < 0 || across >= extent)
            continue;
        const QRgb pixel = side.vertical ? image.pixel(across, along) : image.pixel(along, across);
        colours << QStringLiteral("%1:%2").arg(across).arg(pixel & 0xffffff, 6, 16,
                                                           QLatin1Char('0'));
    }
    return colours.join(QLatin1Char(' '));
}

} // namespace

void initGroupBoxOption(const QGroupBox *box, QStyleOptionGroupBox &option)
{
    option.initFrom(box);
    option.text = box->title();
    option.rect = box->rect();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
}

QStringList undrawnFrameSides(QWidget *window, const QImage &image)
{
    const double scale = image.devicePixelRatio();
    QStringList undrawn;
    for (const Frame &frame : framesOf(window)) {
        // Whole pixels: a line lies on the last row or column of the rectangle.
        const QRect r = frame.rect;
        const double corner = frame.corner;
        const QList<Side> sides = {{"top", false, r.top() * scale, (r.left() + corner) * scale,
                                    (r.right() + 1 - corner) * scale, -1},
                                   {"bottom", false, r.bottom() * scale,
                                    (r.left() + corner) * scale, (r.right() + 1 - corner) * scale,
                                    1},
                                   {"left", true, r.left() * scale, (r.top() + corner) * scale,
                                    (r.bottom() + 1 - corner) * scale, -1},
                                   {"right", true, r.right() * scale, (r.top() + corner) * scale,
                                    (r.bottom() + 1 - corner) * scale, 1}};
        const QRect visible = unclipped(frame.widget, window);
        const QRectF shown(QPointF(visible.topLeft()) * scale, QSizeF(visible.size()) * scale);
        for (const Side &side : sides) {
            int missing = 0;
            int first = -1;
            QString across;
            for (int along = int(std::ceil(side.from)); along < int(side.to); ++along) {
                const QPointF point =
                    side.vertical ? QPointF(side.at, along) : QPointF(along, side.at);
                if (!shown.adjusted(0, 0, -scale, -scale).contains(point))
                    continue;
                if (!side.vertical && side.outward < 0 && !frame.title.isEmpty() &&
                    along >= (frame.title.left() - 2) * scale &&
                    along <= (frame.title.right() + 2) * scale)
                    continue;
                if (!drawnAt(image, side, along, scale) && missing++ == 0) {
                    first = along;
                    across = profile(image, side, along);
                }
            }
            if (missing > 0)
                undrawn << QStringLiteral("%1: %2 line missing at %3 of its device pixels, "
                                          "first at %4, where across it lie %5")
                               .arg(frame.widget->objectName(), QLatin1String(side.name))
                               .arg(missing)
                               .arg(first)
                               .arg(across);
        }
    }
    return undrawn;
}

QStringList crossedControls(QWidget *window)
{
    QStringList faults;
    const QList<QWidget *> controls = controlsOf(window);
    for (const Frame &frame : framesOf(window)) {
        const QRect r = frame.rect;
        const QList<std::pair<const char *, QRect>> lines = {
            {"top", QRect(r.left(), r.top(), r.width(), 1)},
            {"bottom", QRect(r.left(), r.bottom(), r.width(), 1)},
            {"left", QRect(r.left(), r.top(), 1, r.height())},
            {"right", QRect(r.right(), r.top(), 1, r.height())}};
        for (QWidget *control : controls) {
            const bool inner = frame.widget->isAncestorOf(control) &&
                               qobject_cast<QAbstractScrollArea *>(frame.widget);
            if (control == frame.widget || inner)
                continue;
            const QRect drawn = drawnRect(control, window);
            for (const auto &[name, line] : lines) {
                if (line.intersects(drawn))
                    faults << QStringLiteral("%1's %2 line crosses %3")
                                  .arg(frame.widget->objectName(), QLatin1String(name),
                                       control->objectName());
            }
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (drawnRect(controls[i], window).intersects(drawnRect(controls[j], window)))
                faults << QStringLiteral("%1 and %2 overlap")
                              .arg(controls[i]->objectName(), controls[j]->objectName());
        }
    }
    return faults;
}
