// Typing into the command-line box of the main window holding a 30,000-
// character line, key by key through the window system's own path (shortcut
// override, key press, key release) and the repaint that follows, beside a
// plain line edit holding the same line. Typing must keep up with a frame:
// the p95 of one keystroke at most 16 ms.

#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype LineLength = 30000;
// What the user types: a folder's name, over and over.
constexpr char Typed[] = "site folder\\";

void showActive(QWidget &window, QWidget &box)
{
    window.show();
    window.activateWindow();
    while (!window.windowHandle()->isExposed() || !window.isActiveWindow())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    box.setFocus();
    QCoreApplication::processEvents();
}

// Counts the paints of what shows the text, to prove that each keystroke's
// time holds its repaint.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Times each keystroke with its repaint, and reports their median and 95th
// percentile.
void typeInto(benchmark::State &state, QWidget &window, QWidget &view)
{
    PaintCounter counter;
    view.installEventFilter(&counter);
    std::vector<double> times;
    size_t next = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(window.windowHandle(), Typed[next++ % (sizeof(Typed) - 1)]);
        QCoreApplication::processEvents();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    std::sort(times.begin(), times.end());
    const auto percentile = [&times](double p) {
        return times.empty() ? 0 : times[size_t(p * double(times.size() - 1))];
    };
    state.counters["p50_ms"] = percentile(0.5);
    state.counters["p95_ms"] = percentile(0.95);
    state.counters["paints_per_key"] = double(counter.paints) / double(state.iterations());
}

void BM_TypeInCommandLine(benchmark::State &state)
{
    Form1 window;
    for (int folder = 0; window.txtCommandLineOptions->toPlainText().size() < LineLength;
         ++folder) {
        window.ListInputFolders->addItem(QStringLiteral("C:\\Sites\\Shop\\part%1\\").arg(folder));
        if (folder % 100 == 0)
            UpdateCommandLineOptions();
    }
    CommandLineBox *box = window.txtCommandLineOptions;
    showActive(window, *box);
    box->setCursorPosition(box->toPlainText().size() / 2);
    const qsizetype before = box->toPlainText().size();
    state.counters["chars"] = double(before);
    typeInto(state, window, *box->viewport());
    if (box->toPlainText().size() != before + qsizetype(state.iterations()))
        state.SkipWithError("the keys did not reach the box");
}
BENCHMARK(BM_TypeInCommandLine)->Iterations(400)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reference: a line edit of Qt's own, alone in its window, with a line as long.
void BM_TypeInLineEdit(benchmark::State &state)
{
    QLineEdit box;
    box.setMaxLength(int(LineLength * 2));
    box.setText(QString(LineLength, u'x')
                    .replace(QStringLiteral("xxxxxxxxxx"), QStringLiteral("C:\\Site\\1|")));
    box.resize(600, 30);
    showActive(box, box);
    box.setCursorPosition(box.text().size() / 2);
    const qsizetype before = box.text().size();
    typeInto(state, box, box);
    if (box.text().size() != before + qsizetype(state.iterations()))
        state.SkipWithError("the keys did not reach the box");
}
BENCHMARK(BM_TypeInLineEdit)->Iterations(400)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
