#include "common/ScrollingClient.h"

#include "common/Twips.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

bool fits(QSize size, QSize room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

} // namespace

QWidget *scrollingWhenLarger(QWidget *client, QSize room)
{
    const QSize size = client->size();
    if (fits(size, room))
        return client;
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("ScrollingClient"));
    area->setFrameShape(QFrame::NoFrame);
    // The controls take the focus, and the area follows it to bring them into
    // view, however the focus came: by key, access key or program.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(client);
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now))
            return;
        // The whole control, not only its caret as Qt's own following does.
        const QRect control(now->mapTo(area->widget(), QPoint()), now->size());
        area->ensureVisible(control.center().x(), control.center().y(), control.width() / 2 + 4,
                            control.height() / 2 + 4);
    });
    // A scroll bar takes room across the other direction.
    const int bar = area->verticalScrollBar()->sizeHint().width();
    QSize shown = size;
    if (size.height() > room.height())
        shown.rwidth() += bar;
    if (shown.width() > room.width())
        shown.rheight() += bar;
    if (shown.height() > room.height() && size.height() <= room.height())
        shown.rwidth() += bar;
    shown = shown.boundedTo(room);
    // A direction that fits shows no bar, not even for a pixel the style
    // adds around the other bar.
    if (shown.width() >= size.width() + (shown.height() < size.height() ? bar : 0))
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (shown.height() >= size.height() + (shown.width() < size.width() ? bar : 0))
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedSize(Twips::wholeDevicePixelsBelow(shown.width()),
                       Twips::wholeDevicePixelsBelow(shown.height()));
    return area;
}

void scrollControlsWhenLarger(QWidget *window, QSize room)
{
    if (fits(window->size(), room))
        return;
    QList<QWidget *> keyboardOrder;
    for (QWidget *next = window->nextInFocusChain(); next && next != window;
         next = next->nextInFocusChain())
        keyboardOrder.append(next);
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(window->size());
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        control->setParent(client);
        control->setHidden(hidden);
    }
    QWidget *area = scrollingWhenLarger(client, room);
    area->setParent(window);
    window->setFixedSize(area->size());
    area->show();
    QWidget *previous = nullptr;
    for (QWidget *control : std::as_const(keyboardOrder)) {
        // Parts of a control follow it by themselves.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
