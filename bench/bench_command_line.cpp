// The command line is composed again on every focus change between settings
// controls, so even for a large project a composition must stay well below a
// frame: the pure composition, and the main window's whole refresh (the
// database list refilled included) after leaving a control with and without
// an edit, each for 1,000, 10,000 and 100,000 input folders and as many
// database records as record numbers allow.

#include "databases/KeyedTextTable.h"
#include "settings/CommandLineComposer.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

ProjectSettings largeProject(int size)
{
    ProjectSettings s;
    s.applicationFolder = QStringLiteral("C:\\Program Files\\Scrivlet");
    s.executableVersion = true;
    s.vbScript = true;
    s.projectName = QStringLiteral("Shop");
    s.outputFolder = QStringLiteral("C:\\Docs\\");
    for (int i = 0; i < size; ++i)
        s.inputFolders << QStringLiteral("C:\\Sites\\Shop\\part%1\\").arg(i);
    // Record numbers are 16-bit.
    for (int i = 0; i < std::min(size, 30000); ++i)
        s.databases.append(QStringLiteral("Db%1").arg(i), QStringLiteral("SQL Server"),
                           QStringLiteral("DSN=db%1;UID=reader").arg(i));
    return s;
}

void BM_ComposeLargeProject(benchmark::State &state)
{
    const ProjectSettings settings = largeProject(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(composeCommandLine(settings));
}
BENCHMARK(BM_ComposeLargeProject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The main window holding a large project.
class LargeProjectWindow
{
public:
    explicit LargeProjectWindow(int size)
    {
        const ProjectSettings settings = largeProject(size);
        window.ListInputFolders->addItems(settings.inputFolders);
        DatabaseRecords &records = databaseRecords();
        records.clear();
        for (int i = 0; i < settings.databases.size(); ++i) {
            const auto key = qint16(i);
            records.names.set(key, settings.databases.names[i]);
            records.types.set(key, settings.databases.types[i]);
            records.connectionStrings.set(key, settings.databases.connectionStrings[i]);
        }
        UpdateCommandLineOptions();
    }
    ~LargeProjectWindow() { databaseRecords().clear(); }

    Form1 window;
};

// Both refreshes lay the refilled database list out at once, as the window
// does when it next shows the list.

// Leaving a control without having changed anything.
void BM_RefreshUnchanged(benchmark::State &state)
{
    LargeProjectWindow project(int(state.range(0)));
    for (auto _ : state) {
        UpdateCommandLineOptions();
        project.window.ListDatabases->doItemsLayout();
    }
}
BENCHMARK(BM_RefreshUnchanged)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Leaving a text box after an edit, so the line is shown anew each time.
void BM_RefreshAfterEdit(benchmark::State &state)
{
    LargeProjectWindow project(int(state.range(0)));
    int edit = 0;
    for (auto _ : state) {
        project.window.txtProjectName->setText(QStringLiteral("Shop%1").arg(++edit % 2));
        UpdateCommandLineOptions();
        project.window.ListDatabases->doItemsLayout();
    }
}
BENCHMARK(BM_RefreshAfterEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
