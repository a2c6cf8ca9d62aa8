#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A drop-down list as a screen reader should see it. Qt names a drop-down by
// its current entry on Linux and leaves the caption to a relation, which
// readers do not all follow; this one is named by its caption where it has
// one, on every system, and otherwise works as Qt's own.
class ComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit ComboBoxAccessible(QComboBox *box);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &action) override;

private:
    QComboBox *box() const;
};
