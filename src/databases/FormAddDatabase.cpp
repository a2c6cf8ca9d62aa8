/*
 * This is the dialog that adds a database record or edits the selected one, with one window shared
 * by both modes. showDialog reuses an open window or creates one. The constructor lays out the
 * controls in twips, loads them for the mode held in DatabaseDialogMode and centres the window on
 * the main window. The Add/Update button calls AddDatabase or EditDatabase for the current mode,
 * then updates the command-line options and closes.
 */
#include "databases/FormAddDatabase.h"

#include "common/AccessibleNames.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "common/KeyboardFocus.h"
#include "common/Twips.h"
#include "databases/DatabaseProcedures.h"
#include "databases/DatabaseSelection.h"
#include "databases/KeyedTextTable.h"
#include "textbox/TextBoxes.h"
#include "ui/help/ProgramIcon.h"
#include "ui/main/Form1.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString WindowName = QStringLiteral("FormAddDatabase");

// The dialog's own type texts, in the order of its list.
const QStringList DatabaseTypes = {QStringLiteral("SQL Server"), QStringLiteral("Microsoft Access"),
                                   QStringLiteral("MySQL")};

// The entry that shows a record's type. A loaded file gives the command line's
// short forms, which name the same types; any other type shows the first entry.
int typeEntryFor(const QString &type)
{
    if (type == QLatin1String("SQL"))
        return 0;
    if (type == QLatin1String("Access"))
        return 1;
    // indexOf gives -1 for an unknown type, which becomes entry 0: "Oracle" shows "SQL Server",
    // and "MySQL" shows entry 2.
    return std::max(0, int(DatabaseTypes.indexOf(type)));
}

template <typename Control>
Control *createControl(QWidget *window, const QString &name)
{
    // The window becomes the parent, so Qt deletes the control with it.
    auto *control = new Control(window);
    control->setObjectName(name);
    return control;
}

QPushButton *createButton(QWidget *window, const QString &name, const QString &caption)
{
    auto *button = createControl<QPushButton>(window, name);
    button->setText(caption);
    // Enter and Escape are meant for the text boxes, not for these buttons.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *createLabel(QWidget *window, const QString &name, const QString &caption)
{
    auto *label = createControl<QLabel>(window, name);
    label->setText(caption);
    return label;
}

} // namespace

FormAddDatabase *FormAddDatabase::showDialog()
{
    // A second click raises the open dialog instead of making another, so its fields and mode stay
    // as they were.
    if (auto *open = qobject_cast<FormAddDatabase *>(findForm(WindowName))) {
        bringForward(open);
        return open;
    }
    auto *dialog = new FormAddDatabase;
    dialog->show();
    return dialog;
}

FormAddDatabase::FormAddDatabase()
    : ProgramWindow(WindowName)
{
    setWindowTitle(QStringLiteral("Add Database"));
    setWindowIcon(ProgramIcon::icon());
    // Controls must exist before Form_Load fills them, and centring uses the client size set here.
    createControls();
    KeyboardFocus::outlineFramesOf(this);
    Form_Load();
    centreOnMainWindow();
}

void FormAddDatabase::createControls()
{
    // At the smallest scale, 1/15 pixel per twip, this is 539 by 100 pixels. The right edges of
    // the combo, the connection box and Cancel all fall at 8055, 30 twips inside.
    Twips::setClientSize(this, 8085, 1500);

    LabelDatabaseName =
        createLabel(this, QStringLiteral("LabelDatabaseName"), QStringLiteral("Database Name:"));
    Twips::place(LabelDatabaseName, 120, 120, 1335, 255);
    TextDatabaseName = createControl<QLineEdit>(this, QStringLiteral("TextDatabaseName"));
    Twips::place(TextDatabaseName, 1440, 120, 3135, 375);

    Label1 = createLabel(this, QStringLiteral("Label1"), QStringLiteral("Database Type:"));
    Twips::place(Label1, 4680, 120, 1335, 255);
    ComboDatabaseType = createControl<QComboBox>(this, QStringLiteral("ComboDatabaseType"));
    Twips::place(ComboDatabaseType, 6000, 120, 2055, 315);

    Label2 = createLabel(this, QStringLiteral("Label2"), QStringLiteral("Connection String:"));
    Twips::place(Label2, 120, 600, 1335, 255);
    TextConnectionString = createControl<QLineEdit>(this, QStringLiteral("TextConnectionString"));
    Twips::place(TextConnectionString, 1440, 600, 6615, 375);
    labelControl(LabelDatabaseName, TextDatabaseName);
    labelControl(Label1, ComboDatabaseType);
    labelControl(Label2, TextConnectionString);
    makeSettingsBox(TextDatabaseName);
    makeSettingsBox(TextConnectionString);

    CommandAdd = createButton(this, QStringLiteral("CommandAdd"), QStringLiteral("Add"));
    Twips::place(CommandAdd, 5760, 1080, 1095, 375);
    CommandCancel = createButton(this, QStringLiteral("CommandCancel"), QStringLiteral("Cancel"));
    Twips::place(CommandCancel, 6960, 1080, 1095, 375);

    connect(CommandAdd, &QPushButton::clicked, this, &FormAddDatabase::CommandAdd_Click);
    // Cancel only closes, so nothing is saved.
    connect(CommandCancel, &QPushButton::clicked, this, &QWidget::close);
}

void FormAddDatabase::keyPressEvent(QKeyEvent *event)
{
    // Escape is the keyboard's close box; Enter stays with the text boxes.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier))
        close();
    else
        ProgramWindow::keyPressEvent(event);
}

void FormAddDatabase::centreOnMainWindow()
{
    const Form1 *owner = Form1::instance();
    // A hidden or absent main window leaves the position to the platform.
    if (owner && owner->isVisible())
        move(owner->frameGeometry().center() - rect().center());
}

void FormAddDatabase::Form_Load()
{
    // The list is filled before the first entry is chosen, so Add mode starts at "SQL Server" with
    // empty fields.
    ComboDatabaseType->addItems(DatabaseTypes);
    ComboDatabaseType->setCurrentIndex(0);
    if (globals().DatabaseDialogMode != QLatin1String("Edit"))
        return;

    // In Edit mode the caption changes even without a selection, and the fields then stay empty.
    CommandAdd->setText(QStringLiteral("Update"));
    const std::optional<qint16> key = selectedDatabaseKey();
    if (!key)
        return;
    const DatabaseRecords &records = databaseRecords();
    TextDatabaseName->setText(records.names.get(*key));
    TextConnectionString->setText(records.connectionStrings.get(*key));
    // The key read here is the one the fields show, but CommandAdd_Click looks the key up again on
    // save.
    ComboDatabaseType->setCurrentIndex(typeEntryFor(records.types.get(*key)));
}

void FormAddDatabase::CommandAdd_Click()
{
    // AddDatabase and EditDatabase report their own failures.
    const QString mode = globals().DatabaseDialogMode;
    // A mode other than Add or Edit saves nothing, but still updates the options and closes.
    if (mode == QLatin1String("Add")) {
        AddDatabase(TextDatabaseName->text(), ComboDatabaseType->currentText(),
                    TextConnectionString->text());
    } else if (mode == QLatin1String("Edit")) {
        // The selection of this moment: a composition may have cleared it.
        if (const std::optional<qint16> key = selectedDatabaseKey())
            EditDatabase(*key, TextDatabaseName->text(), ComboDatabaseType->currentText(),
                         TextConnectionString->text());
    }
    // This runs after any change, including a failed or skipped one, and the dialog always closes.
    UpdateCommandLineOptions();
    close();
}
