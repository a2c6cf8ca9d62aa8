/*
 * Measures a 64 MB, one-line configuration file in three layouts: reading its lines, loading the
 * configuration from those lines, and running each option's regular expression over the tool line.
 * configurationFile writes each layout once and hands back the same path on later calls, or an
 * empty string if writing fails. BM_LoadConfiguration calls readLines inside its loop, so its time
 * includes the read that BM_ReadLines measures alone.
 */
#include "common/RegExp.h"
#include "platform/Platform.h"
#include "settings/ConfigurationReader.h"
#include "settings/ToolLineOptions.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr qsizetype FileSize = 64 * 1024 * 1024;

const QString Options = QStringLiteral(
    " --i=\"C:\\Web|Includes\" --o=\"C:\\Docs\" --project=\"Shop\" --db=\"Shop|Stats\" "
    "--databasetypes=\"SQL|MySQL\" "
    "--dsn=\"DSN=shop|DSN=stats\" --useincludes=0 --gsp=1 --defaultlanguage=\"JScript\" --cs=1 "
    "--l=0 --c=1 --h=0 --displaydescriptions=0 --v=0 --hh=1 --txt=0 --e=1 --css=\"blue.css\" ");

enum Layout { NoOptions, OptionsAtEnd, Composed };

// One line of 64 MB: the program, then folder-like text full of hyphens and
// separators that names no option, and the options at the end if asked for.
// Composed, the text is the input folders of a line as the composer writes it.
QString configurationFile(Layout layout)
{
    // Static, so the files outlive each benchmark case and are reused by every later case through
    // the exists check below.
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/layout%1.bat").arg(int(layout));
    if (QFile::exists(path))
        return path;

    QByteArray line = "\"C:\\Tools\\Scrivlet.exe\" ";
    if (layout == Composed)
        line += "--i=\"";
    const QByteArray filler = "C:\\Web\\site-folder-name\\sub-folder|";
    // Composed closes the --i value with C:\End and then keeps Options from --o= on, so the line
    // has no second --i option.
    const QByteArray options = layout == Composed
                                   ? "C:\\End\" " + Options.mid(Options.indexOf("--o=")).toUtf8()
                                   : Options.toUtf8();
    // The options plus four bytes for the line end and slack, so the filler loop stops while the
    // finished line still fits in FileSize.
    const qsizetype tail = layout == NoOptions ? 4 : options.size() + 4;
    line.reserve(FileSize);
    while (line.size() + filler.size() + tail < FileSize)
        line += filler;
    if (layout != NoOptions)
        line += options;
    line += "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size())
        return QString();
    return path;
}

QStringList readLines(const QString &path)
{
    const auto file = Platform::fileSystem().openText(path);
    QStringList lines = file->readLines().value;
    file->close();
    return lines;
}

void BM_ReadLines(benchmark::State &state)
{
    const QString path = configurationFile(Layout(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readLines(path));
    // Throughput counts FileSize, though the written line can fall short of it by up to one filler
    // and the slack.
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void BM_LoadConfiguration(benchmark::State &state)
{
    const QString path = configurationFile(Layout(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readConfiguration(readLines(path), QStringLiteral("C:\\Tools")));
    state.SetBytesProcessed(state.iterations() * FileSize);
}

// For comparison: each option's regular expression run over the tool line.
void BM_OptionPatterns(benchmark::State &state)
{
    const QStringList lines = readLines(configurationFile(Layout(state.range(0))));
    const QString line = toolLine(lines);
    for (auto _ : state) {
        // Each iteration scans the whole 64 MB line once per option, which is why this case runs
        // only two iterations.
        for (int option = 0; option < ToolLineOptions::OptionCount; ++option)
            benchmark::DoNotOptimize(RegExpReplace(
                line, QStringLiteral("$1"),
                ToolLineOptions::pattern(ToolLineOptions::Option(option)), true, true));
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

} // namespace

BENCHMARK(BM_ReadLines)->Arg(NoOptions)->Arg(OptionsAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadConfiguration)
    ->Arg(NoOptions)
    ->Arg(OptionsAtEnd)
    ->Arg(Composed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionPatterns)
    ->Arg(NoOptions)
    ->Arg(OptionsAtEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
