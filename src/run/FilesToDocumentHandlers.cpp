/*
 * Opens the Files to Document window, or brings forward the one already open instead of opening a
 * second.
 */
#include "common/Forms.h"
#include "run/frmFilesToDocument.h"
#include "ui/main/Form1.h"

void Form1::FilesToDocument_Click()
{
    if (QWidget *open = findForm(QStringLiteral("frmFilesToDocument"))) {
        bringForward(open);
        return;
    }
    auto *window = new frmFilesToDocument;
    window->move(frameGeometry().center() - window->rect().center());
    window->show();
    window->followSettings();
}
