/*
 * Builds and shows the About window: controls placed in twips, texts from the globals, colours
 * that follow the palette, and a link opened through the desktop. showForm reuses an open window
 * found by its object name; otherwise it constructs one, which creates the controls, then loads
 * the texts and centres it before bringing it forward. colourTexts runs at creation and again on
 * each palette change, so the texts follow a switch between light and dark themes. Return, Enter
 * and Escape all go through OK, which closes the window.
 */
#include "ui/help/frmAbout.h"

#include "common/ColourContrast.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "common/LinkLabel.h"
#include "common/Twips.h"
#include "platform/Platform.h"
#include "ui/help/ProgramIcon.h"
#include "ui/main/Form1.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// The object name that showForm looks an open window up by; the constructor hands it to
// ProgramWindow.
const QString FormName = QStringLiteral("frmAbout");

const QString LegalNotice =
    QStringLiteral("Copyright \u00a9 Example Software. All rights reserved. "
                   "Provided as is, without warranty of any kind.");

QLabel *createLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Only the text's colour is the label's own; the rest follows the window.
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

const QString frmAbout::HomePageUrl = QStringLiteral("https://www.example.com/");

frmAbout::frmAbout()
    : ProgramWindow(FormName)
{
    // The client area is sized in twips, like the controls Twips::place puts in it.
    Twips::setClientSize(this, 5145, 2910);
    createControls();
}

void frmAbout::createControls()
{
    picIcon = createLabel(this, QStringLiteral("picIcon"), QString());
    Twips::place(picIcon, 240, 240, 540, 540);
    // The label is placed first so that its size in pixels is known; the smaller side keeps the
    // picture square inside it.
    const int side = std::min(picIcon->width(), picIcon->height());
    picIcon->setPixmap(ProgramIcon::picture(side));

    // The design texts stay only if loading the window fails.
    lblTitle = createLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Application Title"));
    Twips::place(lblTitle, 1050, 240, 3885, 480);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = createLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version"));
    Twips::place(lblVersion, 1050, 780, 3885, 225);

    lblDescription =
        createLabel(this, QStringLiteral("lblDescription"), QStringLiteral("App Description"));
    Twips::place(lblDescription, 1050, 1125, 3885, 570);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = new LinkLabel(QStringLiteral("www.example.com"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::place(Label1, 1080, 2040, 2535, 255);
    QFont linkFont = Label1->font();
    linkFont.setUnderline(true);
    Label1->setFont(linkFont);
    // Activating the link opens HomePageUrl.
    connect(Label1, &LinkLabel::activated, this, &frmAbout::Label1_Click);
    // colourTexts needs lblTitle, lblDescription and Label1 to exist, so it runs only after they
    // are created; lblVersion keeps the palette's own colour.
    colourTexts();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    Twips::place(cmdOK, 3840, 2520, 1260, 345);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // The window opens on OK, so Enter closes it; Tab reaches the link.
    cmdOK->setFocus();
}

void frmAbout::colourTexts()
{
    const QPalette &colours = palette();
    const QColor background = colours.color(QPalette::Window);
    const bool dark = isDark(background);
    // On a light window the text is fixed black; on a dark one it is the theme's own window text.
    const QColor text = dark ? colours.color(QPalette::WindowText) : QColor(Qt::black);
    setTextColour(lblTitle, text);
    setTextColour(lblDescription, text);
    // A theme's link colour is meant for its text boxes' background, which
    // can differ from the window's.
    setTextColour(Label1,
                  dark ? readableOn(colours.color(QPalette::Link), background) : QColor(Qt::blue));
}

frmAbout *frmAbout::showForm()
{
    // qobject_cast gives null when no open form has this name or it is not a frmAbout, and then a
    // new window is built.
    auto *about = qobject_cast<frmAbout *>(findForm(FormName));
    if (!about) {
        about = new frmAbout;
        // Loading and centring happen only for a new window, so a reused one keeps its place and
        // texts.
        about->Form_Load();
        about->centreOnMainWindow();
    }
    bringForward(about);
    return about;
}

void frmAbout::Form_Load()
{
    const Globals &values = globals();
    setWindowTitle(QStringLiteral("About"));
    // The version comes from the globals, after the fixed word.
    lblVersion->setText(QStringLiteral("Version ") + values.ProductVersion);
    lblTitle->setText(values.ProductTitle);
    lblDescription->setText(LegalNotice);
    // A reader announces a dialog by its title and description; "About"
    // alone would not say what about.
    setAccessibleDescription(lblTitle->text() + QLatin1Char(' ') + lblVersion->text());
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::Label1_Click()
{
    // Whether a browser took the address is not looked at.
    Platform::desktop().open(HomePageUrl);
}

void frmAbout::centreOnMainWindow()
{
    const QWidget *owner = Form1::instance();
    QRect area;
    // Centres on the main window's frame while it is shown, else on the primary screen's available
    // area; with neither, the window stays where it is. For example, an area centred at (800, 450)
    // and a 515 by 291 window, whose rect centre is (257, 145), move the window's top left to
    // (543, 305).
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // OK is both the default and the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // click() emits clicked, which runs cmdOK_Click; other keys get the default handling.
        cmdOK->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void frmAbout::changeEvent(QEvent *event)
{
    // The base class handles the event first; a palette change then colours the texts again.
    ProgramWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourTexts();
}
