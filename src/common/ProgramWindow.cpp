#include "common/ProgramWindow.h"

#include "common/AccessibleFactory.h"
#include "common/Forms.h"
#include "common/ScrollingClient.h"
#include "common/Twips.h"

#include <QCloseEvent>
#include <QScreen>

// Owned by the main window, a dialog stays above it (transient for it), so a
// click on the main window does not hide it.
ProgramWindow::ProgramWindow(const QString &name)
    : QWidget(findForm(QStringLiteral("Form1")),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    installAccessibleFactory();
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ProgramWindow::closeEvent(QCloseEvent *event)
{
    markFormUnloaded(this);
    event->accept();
}

// Laid out by then, on the screen it opens on.
void ProgramWindow::showEvent(QShowEvent *event)
{
    if (!m_fitted && screen()) {
        m_fitted = true;
        const QRect area = screen()->availableGeometry();
        const QSize before = size();
        scrollControlsWhenLarger(this, Twips::clientRoom(area, 0));
        // Placed for its full size, it could now hang off the screen.
        if (size() != before) {
            const QPoint centred = area.center() - rect().center() - area.topLeft();
            move(area.topLeft() + QPoint(Twips::wholeDevicePixelsBelow(std::max(centred.x(), 0)),
                                         Twips::wholeDevicePixelsBelow(std::max(centred.y(), 0))));
        }
    }
    QWidget::showEvent(event);
}
