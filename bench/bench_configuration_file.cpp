// Loading configuration files of 4, 16 and 64 MB into the main window, beside
// reading and decoding the same file, for four kinds of content: one huge
// value that a later short one replaces, one huge value that is the one read
// for its box, hundreds of thousands of input folders, and database records.
// Loads run as the reader's own call and as the user makes them, by clicking
// OK in the picker.

#include "PeakMemory.h"

#include "common/Forms.h"
#include "common/Globals.h"
#include "common/RegExp.h"
#include "platform/Platform.h"
#include "settings/ConfigurationReader.h"
#include "settings/ToolLineOptions.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/picker/FileList.h"
#include "ui/picker/FolderList.h"
#include "ui/picker/ParseConfigurationFile.h"
#include "ui/picker/frmFileManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

constexpr qsizetype MiB = 1024 * 1024;
// Record numbers are 16-bit.
constexpr int Records = 32000;

const QByteArray Options =
    " --o=\"C:\\Docs\" --project=\"Shop\" --useincludes=0 --gsp=1 --defaultlanguage=\"JScript\" "
    "--cs=1 --l=0 --c=1 --h=0 --displaydescriptions=0 --v=0 --hh=1 --txt=0 --e=1 "
    "--css=\"blue.css\"";

enum Content { HugeValue, Folders, DatabaseRecords, HugeValueInBox };

// Writes a list of parts joined by '|' up to the size. The file is written
// piece by piece: a whole text built in memory and freed would leave the
// allocator holding memory that the load measured next then reuses.
void writeJoined(QFile &file, qsizetype size, int count, const QByteArray &prefix)
{
    const qsizetype padding = count > 0 ? std::max<qsizetype>(0, size / count - 24) : 0;
    const QByteArray pad(padding, 'x');
    qsizetype written = 0;
    for (int part = 0; count == 0 ? written < size : part < count; ++part) {
        QByteArray piece = part > 0 ? "|" + prefix : prefix;
        piece += QByteArray::number(part);
        piece += count > 0 ? pad : QByteArray("\\site-folder\\sub");
        written += file.write(piece);
    }
}

QString configurationFile(Content content, qsizetype size)
{
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/%1-%2.bat").arg(int(content)).arg(size);
    if (QFile::exists(path))
        return path;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("\"C:\\Tools\\Scrivlet.exe\"");
    switch (content) {
    case HugeValue:
        file.write(" --project=\"");
        writeJoined(file, size, 0, "C:\\Web");
        break;
    case HugeValueInBox:
        // After the short project name, so that the huge one is read.
        file.write("\"" + Options + " --project=\"");
        writeJoined(file, size, 0, "C:\\Web");
        file.write("\" \r\n");
        return file.flush() ? path : QString();
    case Folders:
        file.write(" --i=\"");
        writeJoined(file, size, 0, "C:\\Web\\part");
        break;
    case DatabaseRecords:
        file.write(" --db=\"");
        writeJoined(file, Records * 8, Records, "Db");
        file.write("\" --databasetypes=\"");
        // A kind the Scrivlet knows, so that the composed line lists the
        // records again, as a saved project's does.
        for (int record = 0; record < Records; ++record)
            file.write(record > 0 ? "|SQL Server" : "SQL Server");
        file.write("\" --dsn=\"");
        writeJoined(file, size - Records * 19, Records, "DSN=");
        break;
    }
    file.write("\"" + Options + "\r\n");
    if (!file.flush())
        return QString();
    return path;
}

Content contentOf(const benchmark::State &state)
{
    return Content(state.range(0));
}

qsizetype sizeOf(const benchmark::State &state)
{
    return state.range(1) * MiB;
}

// Reference: reading and decoding the file.
void BM_ReadDecode(benchmark::State &state)
{
    const QString path = configurationFile(contentOf(state), sizeOf(state));
    double peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        const auto file = Platform::fileSystem().openText(path);
        benchmark::DoNotOptimize(file->readAll());
        file->close();
        peak = std::max(peak, memory.growth());
    }
    reportPeak(state, peak, double(sizeOf(state)));
}

// The main window loading the file as the file manager's Open does. The
// window is open and painted before, as a user's is, so the measure holds the
// load and its repaint, and neither the window's start nor a grab's image.
void BM_LoadIntoWindow(benchmark::State &state)
{
    const QString path = configurationFile(contentOf(state), sizeOf(state));
    globals().ApplicationFolder = QStringLiteral("C:\\Tools");
    Form1 window;
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    window.repaint();
    double peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        ParseConfigurationFile(path);
        QCoreApplication::processEvents();
        peak = std::max(peak, memory.growth());
    }
    if (window.ListInputFolders->count() == 0 && window.ListDatabases->count() == 0 &&
        contentOf(state) != HugeValue)
        state.SkipWithError("nothing was loaded");
    reportPeak(state, peak, double(sizeOf(state)));
}

// The same load as the user makes it: File, Load, the file clicked in the
// picker, then OK, which loads the file and composes the line once more. Only
// OK and the repaint that follows are measured.
void BM_LoadThroughPicker(benchmark::State &state)
{
    const QString path = configurationFile(contentOf(state), sizeOf(state));
    Form1 window;
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // The picker lists the style sheets of a folder that exists.
    globals().ApplicationFolder = QFileInfo(path).path();
    window.repaint();
    // A refused value is reported in a message box, which the user closes.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    answerer.start(1);
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.Load->trigger();
        auto *picker = qobject_cast<frmFileManager *>(findForm(QStringLiteral("frmFileManager")));
        if (picker) {
            picker->Dir1->setPath(QFileInfo(path).path());
            QCoreApplication::processEvents();
        }
        const QList<QListWidgetItem *> found =
            picker ? picker->File1->findItems(QFileInfo(path).fileName(), Qt::MatchExactly)
                   : QList<QListWidgetItem *>();
        if (found.isEmpty()) {
            state.SkipWithError("the picker does not list the file");
            break;
        }
        picker->File1->setCurrentItem(found.first());
        found.first()->setSelected(true);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        PeakMemory memory;
        picker->cmdOK->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        peak = std::max(peak, memory.growth());
    }
    reportPeak(state, peak, double(sizeOf(state)));
}

void contentCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"content", "MB"})
        ->ArgsProduct({{HugeValue, Folders, DatabaseRecords, HugeValueInBox}, {4, 16, 64}})
        ->Unit(benchmark::kMillisecond);
}

} // namespace

// Each runs once, as a user loads a file: repeated reads would find memory the
// allocator already holds and pay none of the page faults a load pays.
BENCHMARK(BM_ReadDecode)->Apply(contentCases)->Iterations(1);
BENCHMARK(BM_LoadIntoWindow)->Apply(contentCases)->Iterations(1);
BENCHMARK(BM_LoadThroughPicker)->Apply(contentCases)->Iterations(1);
