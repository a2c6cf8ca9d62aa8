#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

namespace {

// A message box sizes itself to its text alone, and a short text leaves the
// title bar too narrow for the title beside its buttons.
void keepTitleInView(QMessageBox &box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // Room for the window's icon and its close button on either side.
    const int decoration = 6 * metrics.height();
    grid->addItem(new QSpacerItem(metrics.horizontalAdvance(title) + decoration, 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

MessageAnswer QtMessageBoxes::show(const QString &text, const QString &title, MessageIcon icon,
                                   MessageButtons buttons)
{
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    title, text,
                    buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                        : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    // OK answers Enter and Cancel answers Escape in every desktop's button
    // order; left alone, a dialog's first button in the row, Cancel on some
    // desktops, would take Enter.
    box.setDefaultButton(QMessageBox::Ok);
    if (buttons == MessageButtons::OkCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    keepTitleInView(box, title);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Ok) ? MessageAnswer::Ok
                                                              : MessageAnswer::Cancel;
}
