#include "common/AccessibleNames.h"

#include "common/AccessibleFactory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

QString spokenCaption(const QString &caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" stands for one ampersand; a single one marks the access key.
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        spoken += caption.at(i);
    }
    spoken = spoken.trimmed();
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    return spoken.trimmed();
}

void labelControl(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    nameControl(control, label->text());
}

void nameControl(QWidget *control, const QString &caption)
{
    // Without a name of its own, a control inside a frame is announced by the
    // frame's title, which names the frame and not the control.
    installAccessibleFactory();
    control->setAccessibleName(spokenCaption(caption));
    // A drop-down's list pops up as a control of its own.
    if (auto *dropDown = qobject_cast<QComboBox *>(control))
        dropDown->view()->setAccessibleName(control->accessibleName());
}
