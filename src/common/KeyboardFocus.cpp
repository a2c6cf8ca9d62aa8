#include "common/KeyboardFocus.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QPainter>

#include <cmath>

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

class FrameOutline : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A control being destroyed is no longer a frame.
        auto *frame = qobject_cast<QFrame *>(watched);
        if (!frame)
            return false;
        // Item views repaint only their rows when the focus comes or goes.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            frame->update();
        if (event->type() != QEvent::Paint)
            return false;
        if (frame->frameWidth() <= 0)
            return false;
        // The control paints itself first; the outline goes over its frame.
        static_cast<QObject *>(frame)->event(event);
        outline(frame);
        return true;
    }

private:
    static void outline(QFrame *frame)
    {
        const qreal scale = frame->devicePixelRatioF();
        const QPalette &palette = frame->palette();
        const bool focused = frame->hasFocus();
        const QColor colour = focused ? palette.color(QPalette::Highlight)
                                      : palette.color(QPalette::Window).darker(150);
        // In device pixels: a one-pixel line, two when focused, never wider
        // than the frame itself.
        const int room = std::max(1, int(std::floor(frame->frameWidth() * scale)));
        const int width = std::min(room, std::max(1, int(std::round(scale))) * (focused ? 2 : 1));
        const int right = int(std::round(frame->width() * scale));
        const int bottom = int(std::round(frame->height() * scale));

        QPainter painter(frame);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(1 / scale, 1 / scale);
        painter.fillRect(0, 0, right, width, colour);
        painter.fillRect(0, bottom - width, right, width, colour);
        painter.fillRect(0, 0, width, bottom, colour);
        painter.fillRect(right - width, 0, width, bottom, colour);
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
}

} // namespace KeyboardFocus
