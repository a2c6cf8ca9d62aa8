// The run log viewer on a 64 MB log: picking the status out of the log against
// reading it, and opening the whole viewer against filling its text box alone.

#include "common/FileContents.h"
#include "common/RegExp.h"
#include "run/RunLogStatus.h"
#include "run/frmViewLog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype LogSize = 64 * 1024 * 1024;

enum Sentence { WithSentence, WithoutSentence };

// A finished run's log: many lines about the documented files, each with full
// stops in it, then the marker and, where asked for, the duration sentence.
QByteArray makeLog(Sentence sentence)
{
    QByteArray tail = "DOCUMENTATION GENERATION COMPLETE\r\n";
    if (sentence == WithSentence)
        tail += "Documentation generation took 3 minutes 12 seconds.\r\n";
    tail += "Run log closed.\r\n";
    QByteArray log;
    log.reserve(LogSize);
    for (int line = 0; log.size() + tail.size() < LogSize; ++line)
        log += "Documented C:\\Sites\\Shop\\pages\\page" + QByteArray::number(line) +
               ".asp: 14 procedures, 3 include files, 2 database objects.\r\n";
    return log + tail;
}

class LogFiles
{
public:
    static LogFiles &instance()
    {
        static LogFiles files;
        return files;
    }
    QString path(Sentence sentence) const
    {
        return m_folder.filePath(sentence == WithSentence ? QStringLiteral("with.log")
                                                          : QStringLiteral("without.log"));
    }
    const QString &text(Sentence sentence) const { return m_texts[sentence]; }

private:
    LogFiles()
    {
        for (Sentence sentence : {WithSentence, WithoutSentence}) {
            const QByteArray bytes = makeLog(sentence);
            QFile file(path(sentence));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            m_texts[sentence] = QString::fromUtf8(bytes);
        }
    }
    QTemporaryDir m_folder;
    QString m_texts[2];
};

Sentence sentenceOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? WithSentence : WithoutSentence;
}

void BM_ReadLog(benchmark::State &state)
{
    const QString path = LogFiles::instance().path(sentenceOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFileContents(path));
}

void BM_Duration(benchmark::State &state)
{
    const QString &log = LogFiles::instance().text(sentenceOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLogStatus::duration(log));
}

void BM_StatusLine(benchmark::State &state)
{
    const QString &log = LogFiles::instance().text(sentenceOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLogStatus::statusLine(log));
}

void BM_FillTextBox(benchmark::State &state)
{
    const QString &log = LogFiles::instance().text(sentenceOf(state));
    for (auto _ : state) {
        QPlainTextEdit box;
        box.resize(665, 369);
        box.setPlainText(log);
        benchmark::DoNotOptimize(box.grab());
    }
}

void BM_OpenViewer(benchmark::State &state)
{
    const QString path = LogFiles::instance().path(sentenceOf(state));
    for (auto _ : state) {
        frmViewLog viewer;
        viewer.showLog(path);
        viewer.show();
        benchmark::DoNotOptimize(viewer.grab());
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

void sentenceCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("withoutSentence")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_ReadLog)->Apply(sentenceCases);
BENCHMARK(BM_Duration)->Apply(sentenceCases);
BENCHMARK(BM_StatusLine)->Apply(sentenceCases);
BENCHMARK(BM_FillTextBox)->Apply(sentenceCases);
BENCHMARK(BM_OpenViewer)->Apply(sentenceCases);

} // namespace
