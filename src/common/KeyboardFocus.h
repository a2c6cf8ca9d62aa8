#pragma once

class QAbstractItemView;
class QColor;
class QPalette;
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
// Its line boxes get the same outline while they have the focus.
void outlineFramesOf(QWidget *window);

// The colour of a focus frame: the theme's highlight, moved where it would
// not stand out from the window around the control.
QColor focusColour(const QPalette &palette);

// A focus frame round the widget's edge, for a control that draws its own.
void paintFocusFrame(QWidget *widget);

} // namespace KeyboardFocus
