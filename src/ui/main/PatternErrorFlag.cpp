/*
 * Watches a line edit's text and, on each change, checks whether it is a valid pattern. While
 * there is an error, a warning action sits at the box's trailing end. The box's tool tip and
 * accessible description then put the error before the control's help text. Because the flag is a
 * direct child of its box, describe() can tell a flagged box from any other control.
 */
#include "ui/main/PatternErrorFlag.h"

#include "run/PatternCheck.h"
#include "ui/main/HelpTexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>

namespace {

QString errorDescription(const QString &pattern)
{
    const QString error = patternErrorText(pattern);
    // An empty text from patternErrorText means the pattern is valid, and the result is then empty
    // too.
    return error.isEmpty() ? QString() : QStringLiteral("Not a regular expression: %1.").arg(error);
}

} // namespace

PatternErrorFlag::PatternErrorFlag(QLineEdit *box)
    : QObject(box)
    , m_box(box)
{
    setObjectName(QStringLiteral("PatternErrorFlag"));
    m_sign = new QAction(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning),
                         QString(), this);
    m_sign->setObjectName(box->objectName() + QStringLiteral("Error"));
    connect(box, &QLineEdit::textChanged, this, &PatternErrorFlag::update);
    update();
}

QString PatternErrorFlag::describe(const QWidget *control, const QString &help)
{
    const auto *box = qobject_cast<const QLineEdit *>(control);
    // Only a line edit with a flag as a direct child is described with its error. Any other
    // control keeps its help text unchanged.
    if (!box || !box->findChild<PatternErrorFlag *>(QString(), Qt::FindDirectChildrenOnly))
        return help;
    const QString error = errorDescription(box->text());
    return error.isEmpty() ? help : error + u' ' + help;
}

void PatternErrorFlag::update()
{
    const QString error = errorDescription(m_box->text());
    m_sign->setText(error);
    m_sign->setToolTip(error);
    // Checking whether the action is already there keeps it from being added twice or removed when
    // absent.
    const bool shown = m_box->actions().contains(m_sign);
    if (!error.isEmpty() && !shown)
        m_box->addAction(m_sign, QLineEdit::TrailingPosition);
    else if (error.isEmpty() && shown)
        m_box->removeAction(m_sign);
    m_box->setToolTip(error);
    const QString help = HelpTexts::forControl(m_box->objectName(), QString(), QString());
    const QString description = describe(m_box, help);
    // The description is set only when it differs, so typing that leaves it the same does not
    // reset it.
    if (m_box->accessibleDescription() != description)
        m_box->setAccessibleDescription(description);
}
