/*
 * Raises the line edit's length cap to the largest int value.
 */
#include "common/TextBoxes.h"

#include <QLineEdit>

#include <limits>

void allowLongText(QLineEdit *box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
}
