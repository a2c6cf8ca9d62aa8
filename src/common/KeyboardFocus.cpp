#include "common/KeyboardFocus.h"

#include "common/ColourContrast.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <limits>

namespace KeyboardFocus {

namespace {

class TabSelection : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto *list = qobject_cast<QAbstractItemView *>(watched);
        if (!list || !list->model() || !list->selectionModel())
            return false;
        QModelIndex current = list->currentIndex();
        if (!current.isValid())
            current = list->model()->index(0, 0, list->rootIndex());
        if (current.isValid() && !list->selectionModel()->isSelected(current))
            list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        return false;
    }
};

// A frame round the widget's edge, on whole device pixels so that no edge
// vanishes at a fractional scale: `units` times the scale rounded, never
// wider than `room` device pixels.
void paintFrame(QWidget *widget, const QColor &colour, int units, int room)
{
    const qreal scale = widget->devicePixelRatioF();
    const int width = std::max(1, std::min(room, std::max(1, int(std::round(scale))) * units));
    const int right = int(std::round(widget->width() * scale));
    const int bottom = int(std::round(widget->height() * scale));

    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(1 / scale, 1 / scale);
    painter.fillRect(0, 0, right, width, colour);
    painter.fillRect(0, bottom - width, right, width, colour);
    painter.fillRect(0, 0, width, bottom, colour);
    painter.fillRect(right - width, 0, width, bottom, colour);
}

class FrameOutline : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A control being destroyed is no longer a frame.
        auto *frame = qobject_cast<QFrame *>(watched);
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (!frame && !line)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        // Item views repaint only their rows when the focus comes or goes.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            control->update();
        if (event->type() != QEvent::Paint)
            return false;
        const qreal scale = control->devicePixelRatioF();
        const bool focused = control->hasFocus();
        int room = 0;
        if (frame)
            room = int(std::floor(frame->frameWidth() * scale));
        else if (focused)
            // The style's own focus frame of a line box is the theme's
            // highlight, which a dark theme can leave hard to see.
            room = int(std::floor(
                control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control) *
                scale));
        if (room <= 0)
            return false;
        // The control paints itself first; the outline goes over its frame.
        static_cast<QObject *>(control)->event(event);
        const QPalette &palette = control->palette();
        paintFrame(control,
                   focused ? focusColour(palette) : palette.color(QPalette::Window).darker(150),
                   focused ? 2 : 1, room);
        return true;
    }
};

} // namespace

void selectCurrentOnTab(QAbstractItemView *list)
{
    list->installEventFilter(new TabSelection(list));
}

void outlineFramesOf(QWidget *window)
{
    auto *filter = new FrameOutline(window);
    for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>()) {
        // A drop-down's pop-up list is a window of its own.
        if (area->focusPolicy() != Qt::NoFocus && area->window() == window)
            area->installEventFilter(filter);
    }
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // A drop-down's own line is outlined by the drop-down.
        if (!qobject_cast<QComboBox *>(box->parentWidget()))
            box->installEventFilter(filter);
    }
}

QColor focusColour(const QPalette &palette)
{
    return visibleOn(palette.color(QPalette::Highlight), palette.color(QPalette::Window));
}

void paintFocusFrame(QWidget *widget)
{
    paintFrame(widget, focusColour(widget->palette()), 1, std::numeric_limits<int>::max());
}

} // namespace KeyboardFocus
