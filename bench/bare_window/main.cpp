// The cheapest window a user could start instead: a menu bar, four tabs and a
// text box. Start-up and memory of the configurator are measured against it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), &window, &QWidget::close);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *tabs = new QTabWidget;
    for (const char *name : {"General", "Formatting", "Databases", "Miscellaneous"})
        tabs->addTab(new QWidget, QString::fromLatin1(name));
    layout->addWidget(tabs);
    layout->addWidget(new QPlainTextEdit);
    window.setCentralWidget(central);
    window.resize(616, 560);
    window.show();
    return application.exec();
}
