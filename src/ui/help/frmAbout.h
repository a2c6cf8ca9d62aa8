#pragma once

#include "common/LinkLabel.h"
#include "common/ProgramWindow.h"

class QLabel;
class QPushButton;

// The About window: the program's name, version and legal notice, and a link
// to the maker's home page.
class frmAbout : public ProgramWindow
{
    Q_OBJECT

public:
    // The address behind Label1.
    static const QString HomePageUrl;

    // Shows the About window modeless; it is created and loaded first if it is
    // not open yet.
    static frmAbout *showForm();

    void Form_Load();
    void cmdOK_Click();
    void Label1_Click();

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    LinkLabel *Label1 = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    frmAbout();
    void createControls();
    void centreOnMainWindow();
    // Black text and a blue link, as designed, on a light window; on a dark
    // one the theme's own colours, which read there.
    void colourTexts();
};
