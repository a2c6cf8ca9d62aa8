#include "ui/main/Form1.h"

#include <QCloseEvent>
#include <QRadioButton>

// Placeholder until the full window lands.
namespace {
Form1 *s_instance = nullptr;
}

Form1::Form1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    s_instance = this;
}

Form1::~Form1()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Form1 *Form1::instance()
{
    return s_instance;
}
void Form1::InitialiseSettings() {}
void Form1::ResetOptions() {}
void Form1::ApplyEdition() {}
bool Form1::PerlScriptExists()
{
    return false;
}
void Form1::setOptionSelected(QRadioButton *option, bool selected)
{
    option->setChecked(selected);
}
void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
}
void UpdateCommandLineOptions() {}
