#pragma once

#include <QString>

class QLabel;
class QWidget;

// A caption as a screen reader should speak it: without the access key's mark
// and without the colon that ends a label.
QString spokenCaption(const QString &caption);

// Names a control by the label beside it, which becomes the control's buddy,
// so a reader can tell which label belongs to which box.
void labelControl(QLabel *label, QWidget *control);

// Names a control that has no label of its own, by the caption of its frame.
void nameControl(QWidget *control, const QString &caption);
