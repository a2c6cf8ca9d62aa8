#pragma once

#include "common/ProgramWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The modeless dialog that adds a database record, or edits the one selected
// in the main window's list, as DatabaseDialogMode says.
class FormAddDatabase : public ProgramWindow
{
    Q_OBJECT

public:
    // Shows the dialog. Only a dialog that is not open yet is created and
    // loaded; an open one keeps its fields and caption.
    static FormAddDatabase *showDialog();

    QLabel *LabelDatabaseName = nullptr;
    QLineEdit *TextDatabaseName = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboDatabaseType = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *TextConnectionString = nullptr;
    QPushButton *CommandAdd = nullptr;
    QPushButton *CommandCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    FormAddDatabase();

    void createControls();
    void centreOnMainWindow();
    void Form_Load();
    void CommandAdd_Click();
};
