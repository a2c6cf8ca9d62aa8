// The command line is composed again on every focus change between settings
// controls, so even for a large project a composition must stay well below a
// frame (16 ms): the pure composition, and the main window's whole refresh
// after leaving a control with and without an edit.

#include "databases/KeyedTextTable.h"
#include "settings/CommandLineComposer.h"
#include "ui/main/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int InputFolders = 50;
constexpr int Databases = 100;

ProjectSettings largeProject()
{
    ProjectSettings s;
    s.applicationFolder = QStringLiteral("C:\\Program Files\\Scrivlet");
    s.executableVersion = true;
    s.vbScript = true;
    s.projectName = QStringLiteral("Shop");
    s.outputFolder = QStringLiteral("C:\\Docs\\");
    for (int i = 0; i < InputFolders; ++i)
        s.inputFolders << QStringLiteral("C:\\Sites\\Shop\\part%1\\").arg(i);
    for (int i = 0; i < Databases; ++i)
        s.databases.append({QStringLiteral("Db%1").arg(i), QStringLiteral("SQL Server"),
                            QStringLiteral("DSN=db%1;UID=reader").arg(i)});
    return s;
}

void BM_ComposeLargeProject(benchmark::State &state)
{
    const ProjectSettings settings = largeProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(composeCommandLine(settings));
}
BENCHMARK(BM_ComposeLargeProject)->Unit(benchmark::kMicrosecond);

// The main window holding a large project.
class LargeProjectWindow
{
public:
    LargeProjectWindow()
    {
        const ProjectSettings settings = largeProject();
        for (const QString &folder : settings.inputFolders)
            window.ListInputFolders->addItem(folder);
        DatabaseRecords &records = databaseRecords();
        records.clear();
        for (int i = 0; i < settings.databases.size(); ++i) {
            const auto key = qint16(i);
            records.names.set(key, settings.databases[i].name);
            records.types.set(key, settings.databases[i].type);
            records.connectionStrings.set(key, settings.databases[i].connectionString);
        }
    }
    ~LargeProjectWindow() { databaseRecords().clear(); }

    Form1 window;
};

// Leaving a control without having changed anything.
void BM_RefreshUnchanged(benchmark::State &state)
{
    LargeProjectWindow project;
    for (auto _ : state)
        UpdateCommandLineOptions();
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMicrosecond);

// Leaving a text box after an edit, so the line is shown anew each time.
void BM_RefreshAfterEdit(benchmark::State &state)
{
    LargeProjectWindow project;
    int edit = 0;
    for (auto _ : state) {
        project.window.txtProjectName->setText(QStringLiteral("Shop%1").arg(++edit % 2));
        UpdateCommandLineOptions();
    }
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
