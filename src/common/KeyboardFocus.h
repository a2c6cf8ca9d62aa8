#pragma once

class QAbstractItemView;
class QWidget;

// What keyboard users need from the standard controls beyond Qt's defaults.
namespace KeyboardFocus {

// Tabbing into the list selects its current entry, the first when none is
// current, as a click on it would; Down then moves on from the entry shown.
void selectCurrentOnTab(QAbstractItemView *list);

// Every list and multi-line box in the window outlines its frame in the
// highlight colour while it has the focus, so an empty list or a read-only
// box shows it too. The frame is drawn on whole device pixels, so no edge
// vanishes at a fractional screen scale.
void outlineFramesOf(QWidget *window);

} // namespace KeyboardFocus
