/*
 * Shows a modal Qt message box over the active window and maps the button pressed back to the
 * platform's answer.
 */
#include "platform/posix/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

MessageAnswer QtMessageBoxes::show(const QString &text, const QString &title, MessageIcon icon,
                                   MessageButtons buttons)
{
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    title, text,
                    buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                        : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Plain text, so characters that look like markup appear as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Any outcome but a click on Ok, a box closed without a click included, answers Cancel.
    return box.clickedButton() == box.button(QMessageBox::Ok) ? MessageAnswer::Ok
                                                              : MessageAnswer::Cancel;
}
