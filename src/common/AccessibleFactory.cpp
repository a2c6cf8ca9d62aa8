/*
 * Gives Qt's accessibility its own interfaces for combo boxes, link labels and secondary windows,
 * chosen by the class name Qt passes in; any other class gets nullptr, which leaves it to Qt's
 * own. installAccessibleFactory registers the factory once, however often it is called.
 */
#include "common/AccessibleFactory.h"

#include "common/ComboBoxAccessible.h"
#include "common/LinkLabel.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class LinkLabelAccessible : public QAccessibleWidget
{
public:
    explicit LinkLabelAccessible(LinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    {}

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        // A link with no accessible name of its own is announced by its visible text.
        if (kind == QAccessible::Name && own.isEmpty())
            return static_cast<const LinkLabel *>(widget())->text();
        return own;
    }

    QStringList actionNames() const override
    {
        // The press action is listed first, ahead of the widget's own actions.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<LinkLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(static_cast<QComboBox *>(object));
    if (className == QLatin1String("LinkLabel"))
        return new LinkLabelAccessible(static_cast<LinkLabel *>(object));
    // The secondary windows are plain widgets with a dialog's frame; without
    // this a reader would announce them as a mere panel.
    if (className == QLatin1String("ProgramWindow"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    // A function-local static runs its initializer once, even across threads, so repeated calls
    // never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(&programInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
