// The picker opened on a folder of 100,000 configuration files: the time from
// asking for it until its window is shown and answers input, and the time the
// file list takes to fill on its own.

#include "common/Forms.h"
#include "common/Globals.h"
#include "ui/picker/FileList.h"
#include "ui/picker/frmFileManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 100000;

const QString &largeFolder()
{
    static QTemporaryDir folder;
    static const bool filled = [] {
        for (int i = 0; i < FileCount; ++i) {
            QFile file(
                folder.filePath(QStringLiteral("project%1.bat").arg(i, 6, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    static const QString path = filled ? folder.path() : QString();
    return path;
}

// Lets every event queued so far, the window's first paint included, be
// handled: a zero timer fires only once the program answers again.
void waitUntilAnswering()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void closePicker()
{
    if (QWidget *picker = findForm(QStringLiteral("frmFileManager"))) {
        picker->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_OpenPickerOnLargeFolder(benchmark::State &state)
{
    if (largeFolder().isEmpty()) {
        state.SkipWithError("cannot create the files");
        return;
    }
    globals().ApplicationFolder = largeFolder();
    globals().PickerMode = QStringLiteral("LoadFile");
    int listed = 0;
    for (auto _ : state) {
        frmFileManager::showPicker();
        waitUntilAnswering();
        state.PauseTiming();
        listed = findForm(QStringLiteral("frmFileManager"))->findChild<FileList *>()->count();
        closePicker();
        state.ResumeTiming();
    }
    state.counters["files"] = listed;
}
BENCHMARK(BM_OpenPickerOnLargeFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillFileList(benchmark::State &state)
{
    if (largeFolder().isEmpty()) {
        state.SkipWithError("cannot create the files");
        return;
    }
    const QTemporaryDir empty;
    FileList list;
    list.setPattern(QStringLiteral("*.bat"));
    list.resize(360, 120);
    list.show();
    for (auto _ : state) {
        list.setPath(largeFolder());
        waitUntilAnswering();
        state.PauseTiming();
        list.setPath(empty.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillFileList)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
