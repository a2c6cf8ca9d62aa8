// The run log viewer on logs of 4, 16 and 64 MB: opening the viewer (how soon
// the first screen shows, the longest stretch without handling input, the
// whole fill and its peak memory) beside reading the log and filling a text
// box alone; typing into and rewrapping the filled viewer; and picking the
// status out of a log against reading it.

#include "PeakMemory.h"

#include "common/FileContents.h"
#include "common/RegExp.h"
#include "run/RunLogStatus.h"
#include "run/frmViewLog.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype MiB = 1024 * 1024;

enum Sentence { WithSentence, WithoutSentence };

// A finished run's log: many lines about the documented files, each with full
// stops in it, then the marker and, where asked for, the duration sentence.
QByteArray makeLog(Sentence sentence, qsizetype size)
{
    QByteArray tail = "DOCUMENTATION GENERATION COMPLETE\r\n";
    if (sentence == WithSentence)
        tail += "Documentation generation took 3 minutes 12 seconds.\r\n";
    tail += "Run log closed.\r\n";
    QByteArray log;
    log.reserve(size);
    for (int line = 0; log.size() + tail.size() < size; ++line)
        log += "Documented C:\\Sites\\Shop\\pages\\page" + QByteArray::number(line) +
               ".asp: 14 procedures, 3 include files, 2 database objects.\r\n";
    return log + tail;
}

// Logs are written once per size and kind; their texts are kept only while a
// benchmark that needs them runs, so they do not weigh on the others' memory.
class LogFiles
{
public:
    static LogFiles &instance()
    {
        static LogFiles files;
        return files;
    }
    QString path(Sentence sentence, qsizetype size)
    {
        const QString path =
            m_folder.filePath(QStringLiteral("%1-%2.log")
                                  .arg(sentence == WithSentence ? "with" : "without")
                                  .arg(size));
        if (!QFile::exists(path)) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(makeLog(sentence, size));
        }
        return path;
    }

private:
    QTemporaryDir m_folder;
};

Sentence sentenceOf(const benchmark::State &state)
{
    return state.range(1) == 0 ? WithSentence : WithoutSentence;
}

qsizetype sizeOf(const benchmark::State &state)
{
    return state.range(0) * MiB;
}

QString logPath(const benchmark::State &state)
{
    return LogFiles::instance().path(sentenceOf(state), sizeOf(state));
}

// Reference: reading and decoding the log.
void BM_ReadLog(benchmark::State &state)
{
    const QString path = logPath(state);
    double peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        benchmark::DoNotOptimize(GetFileContents(path));
        peak = std::max(peak, memory.growth());
    }
    reportPeak(state, peak, double(sizeOf(state)));
}

void BM_StatusLine(benchmark::State &state)
{
    const QString log = GetFileContents(logPath(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLogStatus::statusLine(log));
}

// The first window of a kind costs extra once per process (fonts, styles);
// that is not the log's doing.
void warmUp()
{
    static bool done = false;
    if (std::exchange(done, true))
        return;
    frmViewLog viewer;
    viewer.show();
    benchmark::DoNotOptimize(viewer.grab());
}

// Reference: the text box filled at once with the log as read, and shown.
void BM_FillTextBox(benchmark::State &state)
{
    const QString path = logPath(state);
    warmUp();
    double peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        {
            QPlainTextEdit box;
            box.resize(665, 369);
            box.setPlainText(GetFileContents(path));
            box.show();
            benchmark::DoNotOptimize(box.grab());
            peak = std::max(peak, memory.growth());
        }
    }
    reportPeak(state, peak, double(sizeOf(state)));
}

// The viewer opened as the main window opens it. A viewer that fills in the
// background shows a progress bar while it does.
bool filling(const frmViewLog &viewer)
{
    const auto *progress = viewer.findChild<QProgressBar *>();
    return progress && progress->isVisible();
}

void BM_OpenViewer(benchmark::State &state)
{
    const QString path = logPath(state);
    warmUp();
    double peak = 0;
    qint64 firstScreen = 0;
    qint64 longestTurn = 0;
    for (auto _ : state) {
        PeakMemory memory;
        QElapsedTimer clock;
        clock.start();
        {
            frmViewLog viewer;
            viewer.showLog(path);
            viewer.show();
            benchmark::DoNotOptimize(viewer.grab());
            firstScreen = std::max(firstScreen, clock.elapsed());
            // Each turn of the event loop is a stretch in which input waits.
            QElapsedTimer turn;
            turn.start();
            while (filling(viewer)) {
                QCoreApplication::processEvents();
                longestTurn = std::max(longestTurn, turn.restart());
            }
            peak = std::max(peak, memory.growth());
        }
    }
    state.counters["first_screen_ms"] = double(firstScreen);
    state.counters["longest_turn_ms"] = double(longestTurn);
    reportPeak(state, peak, double(sizeOf(state)));
}

// The viewer with the whole log in it; returns its box.
QWidget *fillViewer(frmViewLog &viewer, const QString &path)
{
    warmUp();
    viewer.showLog(path);
    viewer.show();
    while (filling(viewer))
        QCoreApplication::processEvents();
    return viewer.findChild<QWidget *>(QStringLiteral("txtLogFileContent"));
}

// A key typed at the start of a big log that is already in the viewer: every
// character after it moves, and every line start after it with them.
void BM_TypeInFilledViewer(benchmark::State &state)
{
    frmViewLog viewer;
    QWidget *box = fillViewer(viewer, logPath(state));
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(box, &release);
        benchmark::DoNotOptimize(viewer.grab());
    }
}

// The filled viewer's box given another font, as when the system's changes:
// a change after which the whole log is wrapped again.
void BM_RewrapFilledViewer(benchmark::State &state)
{
    frmViewLog viewer;
    QWidget *box = fillViewer(viewer, logPath(state));
    QFont font = box->font();
    for (auto _ : state) {
        font.setPointSizeF(font.pointSizeF() == 10 ? 11 : 10);
        box->setFont(font);
        benchmark::DoNotOptimize(viewer.grab());
    }
    // What may still be wrapped in the background must leave input waiting
    // no longer than the fill does.
    qint64 longestTurn = 0;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer turn;
    turn.start();
    while (clock.elapsed() < 2000) {
        QCoreApplication::processEvents();
        longestTurn = std::max(longestTurn, turn.restart());
    }
    state.counters["longest_turn_ms"] = double(longestTurn);
}

// A screen reader asking the filled viewer's box for its whole text, as it
// asks for the text from 0 to -1: the box's answer through Qt's accessibility
// and the UTF-8 that the accessibility bus carries it in. Beside it, Qt's box
// asked the same for the same text, and the text copied and converted alone.
QString wholeText(QObject *box)
{
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(box)->textInterface();
    return text->text(0, text->characterCount());
}

void BM_WholeTextForScreenReader(benchmark::State &state)
{
    frmViewLog viewer;
    QWidget *box = fillViewer(viewer, logPath(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(wholeText(box).toUtf8());
}

void BM_QtBoxWholeTextForScreenReader(benchmark::State &state)
{
    QPlainTextEdit box;
    box.setPlainText(GetFileContents(logPath(state)));
    for (auto _ : state)
        benchmark::DoNotOptimize(wholeText(&box).toUtf8());
}

void BM_CopyAndConvertText(benchmark::State &state)
{
    const QString log = GetFileContents(logPath(state));
    for (auto _ : state) {
        const QString copy(log.constData(), log.size());
        benchmark::DoNotOptimize(copy.toUtf8());
    }
}

// Lines that start the duration sentence but never end it with a full stop:
// the pattern itself retries from every position here and grows with the
// square of the log, which is why the viewer does not run it.
QString unfinishedSentences(qsizetype size)
{
    QString log;
    while (log.size() < size)
        log += QStringLiteral("Documentation generation took part\r\n");
    return log;
}

void BM_PatternOnUnfinishedSentences(benchmark::State &state)
{
    const QString log = unfinishedSentences(state.range(0) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RegExpReplace(log, QStringLiteral("$1"), RunLogStatus::DurationPattern, true, true));
}

void BM_DurationOnUnfinishedSentences(benchmark::State &state)
{
    const QString log = unfinishedSentences(state.range(0) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLogStatus::duration(log));
}

void logCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"MB", "withoutSentence"})
        ->ArgsProduct({{4, 16, 64}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
}

void viewerCases(benchmark::internal::Benchmark *benchmark)
{
    logCases(benchmark);
    benchmark->Iterations(1);
}

BENCHMARK(BM_PatternOnUnfinishedSentences)
    ->ArgName("KiB")
    ->Arg(256)
    ->Arg(512)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurationOnUnfinishedSentences)
    ->ArgName("KiB")
    ->Arg(256)
    ->Arg(512)
    ->Arg(64 * 1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLog)->Apply(logCases);
BENCHMARK(BM_StatusLine)->Apply(logCases);
BENCHMARK(BM_FillTextBox)->Apply(viewerCases);
BENCHMARK(BM_OpenViewer)->Apply(viewerCases);
BENCHMARK(BM_TypeInFilledViewer)
    ->ArgNames({"MB", "withoutSentence"})
    ->ArgsProduct({{4, 16, 64}, {0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeTextForScreenReader)
    ->ArgNames({"MB", "withoutSentence"})
    ->ArgsProduct({{4, 16, 64}, {0}})
    ->Unit(benchmark::kMillisecond);
// Qt's box takes minutes to take 64 MB in.
BENCHMARK(BM_QtBoxWholeTextForScreenReader)
    ->ArgNames({"MB", "withoutSentence"})
    ->ArgsProduct({{4, 16}, {0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndConvertText)
    ->ArgNames({"MB", "withoutSentence"})
    ->ArgsProduct({{4, 16, 64}, {0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewrapFilledViewer)
    ->ArgNames({"MB", "withoutSentence"})
    ->ArgsProduct({{4, 16, 64}, {0}})
    ->Unit(benchmark::kMillisecond);

} // namespace
