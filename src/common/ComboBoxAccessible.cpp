/*
 * Gives a drop-down an accessible interface with the combo box role. Its name is its caption, or
 * its shown entry when no name is set, and its value is the shown entry. Its one child is the
 * pop-up list, and both of its actions toggle that list.
 */
#include "common/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

ComboBoxAccessible::ComboBoxAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{}

QComboBox *ComboBoxAccessible::box() const
{
    return static_cast<QComboBox *>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    // An editable drop-down is read from its line box; the others from the current entry.
    const QString current = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    if (kind == QAccessible::Value)
        return current;
    // An explicit accessible name wins over the entry, so a labelled drop-down is announced by its
    // caption.
    if (kind == QAccessible::Name && box()->accessibleName().isEmpty())
        return current;
    return QAccessibleWidget::text(kind);
}

int ComboBoxAccessible::childCount() const
{
    return box()->view() ? 1 : 0;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                       : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The pop-up list is child 0, and anything else is not a child at all.
    return child && box()->view() && child->object() == box()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString &action)
{
    if (action != showMenuAction() && action != pressAction())
        return;
    // Both actions toggle: a shown list is hidden, a hidden one is shown.
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}
