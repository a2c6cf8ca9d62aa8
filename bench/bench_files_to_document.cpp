// The files a run would document, on a site of 100,000 files: the window
// opened from the main window as a user opens it (how soon the first files
// show, the longest stretch without handling input, the whole count) beside
// find and grep counting the same tree in the same run; and the walk alone.

#include "run/FileSelection.h"
#include "run/frmFilesToDocument.h"
#include "settings/ProjectSettings.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/main/PlainRowList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int SiteFiles = 100000;
constexpr qint64 ProbeMs = 5;

// A site as big ones grow: folders up to six deep, pages, includes, scripts,
// style sheets and pictures, the editor's own _vti folders among them.
class Site
{
public:
    static Site &instance()
    {
        static Site site;
        return site;
    }
    QString root() const { return m_dir.path() + QStringLiteral("/wwwroot"); }

private:
    Site()
    {
        const QStringList extensions = {QStringLiteral(".asp"), QStringLiteral(".inc"),
                                        QStringLiteral(".js"),  QStringLiteral(".css"),
                                        QStringLiteral(".gif"), QStringLiteral(".jpg"),
                                        QStringLiteral(".htm"), QStringLiteral(".asa"),
                                        QStringLiteral(".txt"), QStringLiteral(".cls")};
        const QStringList folderNames = {
            QStringLiteral("admin"),  QStringLiteral("include"),        QStringLiteral("_vti_cnf"),
            QStringLiteral("images"), QStringLiteral("scripts"),        QStringLiteral("shop"),
            QStringLiteral("news"),   QStringLiteral("_ScriptLibrary"), QStringLiteral("data")};
        QRandomGenerator random(7);
        QList<QPair<QString, int>> folders = {{root(), 0}};
        QDir().mkpath(root());
        for (int files = 0; files < SiteFiles;) {
            const auto &[folder, depth] = folders.at(random.bounded(folders.size()));
            if (random.bounded(100) < 3 && depth < 6) {
                const QString sub = folder + u'/' + folderNames.at(random.bounded(9)) +
                                    QString::number(folders.size());
                QDir().mkpath(sub);
                folders.append({sub, depth + 1});
                continue;
            }
            QFile file(folder + QStringLiteral("/page%1").arg(files) +
                       extensions.at(random.bounded(extensions.size())));
            if (file.open(QIODevice::WriteOnly))
                ++files;
        }
    }
    QTemporaryDir m_dir;
};

// Processor time, user and system, of this process's threads or of its
// children that have ended: on a busy machine it drifts far less than the
// time on the clock.
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// What the window is measured against: find listing the files and grep
// counting those that the "Must Contain" pattern keeps.
qint64 findAndGrep(qint64 *count)
{
    QElapsedTimer clock;
    clock.start();
    QProcess shell;
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("find \"$0\" -type f | grep -ciE \"$1\""),
                 Site::instance().root(), ProjectDefaults::MustHave});
    shell.waitForFinished(-1);
    const qint64 elapsed = clock.elapsed();
    *count = shell.readAllStandardOutput().trimmed().toLongLong();
    return elapsed;
}

// Opens the window as the View menu does, with the site as the one input
// folder and the default patterns, and turns the event loop until its walk
// has ended.
void BM_OpenFilesToDocument(benchmark::State &state)
{
    const QString root = Site::instance().root();
    Form1 main;
    main.ListInputFolders->addItem(root);
    main.show();
    // The machine's load drifts between runs: the medians are the figures to
    // quote, the worst shows how far a bad moment goes.
    std::vector<double> ratios;
    std::vector<double> firsts;
    std::vector<double> turns;
    std::vector<double> cpuRatios;
    qint64 whole = 0;
    qint64 reference = 0;
    for (auto _ : state) {
        qint64 contained = 0;
        const double childrenBefore = cpuMs(RUSAGE_CHILDREN);
        reference = findAndGrep(&contained);
        const double referenceCpu = cpuMs(RUSAGE_CHILDREN) - childrenBefore;
        const double selfBefore = cpuMs(RUSAGE_SELF);

        QElapsedTimer clock;
        clock.start();
        main.FilesToDocument->trigger();
        auto *window = main.findChild<frmFilesToDocument *>();
        qint64 first = -1;
        qint64 turn = 0;
        QObject::connect(window->ListFiles->model(), &QAbstractItemModel::rowsInserted, window,
                         [&] {
                             if (first < 0)
                                 first = clock.elapsed();
                         });
        // A timer that should fire every few milliseconds comes late by as
        // long as the window keeps input waiting.
        QTimer probe;
        probe.setInterval(ProbeMs);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QObject::connect(&probe, &QTimer::timeout,
                         [&] { turn = std::max(turn, sinceTick.restart() - ProbeMs); });
        probe.start();
        QEventLoop loop;
        QObject::connect(window, &frmFilesToDocument::walkFinished, &loop, &QEventLoop::quit);
        if (window->isWalking())
            loop.exec();
        probe.stop();
        whole = clock.elapsed();
        cpuRatios.push_back((cpuMs(RUSAGE_SELF) - selfBefore) / std::max(referenceCpu, 1.0));
        ratios.push_back(double(whole) / double(std::max<qint64>(reference, 1)));
        firsts.push_back(double(first));
        turns.push_back(double(turn));
        if (!window->txtTotal->text().contains(QStringLiteral("(%1 contain").arg(contained)))
            state.SkipWithError("the window and grep count differently");
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["find_grep_ms"] = double(reference);
    state.counters["whole_count_ms"] = double(whole);
    state.counters["first_results_ms_median"] = median(firsts);
    state.counters["first_results_ms_worst"] = *std::max_element(firsts.begin(), firsts.end());
    state.counters["longest_turn_ms_median"] = median(turns);
    state.counters["longest_turn_ms_worst"] = *std::max_element(turns.begin(), turns.end());
    state.counters["ratio_to_find_grep_median"] = median(ratios);
    state.counters["ratio_to_find_grep_worst"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["cpu_ratio_to_find_grep_median"] = median(cpuRatios);
    state.counters["cpu_ratio_to_find_grep_worst"] =
        *std::max_element(cpuRatios.begin(), cpuRatios.end());
}
BENCHMARK(BM_OpenFilesToDocument)->Unit(benchmark::kMillisecond)->Iterations(9);

// The walk alone, on the calling thread, counting what it finds.
void BM_WalkAlone(benchmark::State &state)
{
    const QList<SelectedFolder> folders = scrivletInputFolders({Site::instance().root()});
    const PathPatterns patterns(ProjectDefaults::MustHave, ProjectDefaults::MustNotHave);
    const std::atomic_bool cancelled(false);
    for (auto _ : state) {
        qint64 kept = 0;
        walkFileSelection(folders, patterns, cancelled,
                          [&](FileSelectionBatch &&batch) { kept += batch.kept.size(); });
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_WalkAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
