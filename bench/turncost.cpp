// The cost of what a player's actions run, each with the repaint it causes:
// a turn start for 4 x 4 and 5 x 5 with 3 to 6 colours, a tick of the clock,
// a wrong press and a find.
// Usage: bench_turn [runs]   (default 2000 per row)
#include "bench/benchgame.h"
#include "bench/benchsupport.h"
#include "game/fvelmora.h"
#include "ui/shape.h"
#include "ui/timer.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times `action` plus the delivery of the events it posts (unless the
// repaint is left out of the time), `runs` times after a warm-up; `prepare`
// runs untimed before each run.
void measure(const char *what, int runs, EventCounter &events, const std::function<void()> &prepare,
             const std::function<void()> &action, bool timeRepaint = true)
{
    for (int i = 0; i < runs / 20 + 5; ++i) {
        prepare();
        action();
        settle();
    }
    std::vector<double> us;
    us.reserve(std::size_t(runs));
    long paints = 0;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const long paintsBefore = events.paints;
        const auto start = Clock::now();
        action();
        if (timeRepaint)
            settle();
        const auto end = Clock::now();
        paints += events.paints - paintsBefore;
        if (!timeRepaint)
            settle();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const double med = bench::median(us);
    const double p99 = bench::quantile(us, 0.99);
    const double worst = bench::quantile(us, 1.0);
    std::printf("  %-40s %6d %10s %10s %10s %9s\n", what, runs, bench::fixed(med, 1).c_str(),
                bench::fixed(p99, 1).c_str(), bench::fixed(worst, 1).c_str(),
                bench::fixed(double(paints) / runs, 1).c_str());
}

// A timer left running would tick inside a timed run; switching it off and on
// again restarts its interval, so the clock is off between runs.
void clockOff() { fVelmora->tiVelmora->setEnabled(false); }

// The main window: the top-level window named after its class.
QWidget *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(fVelmora->className()))
            return window;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
    BenchGame game;
    EventCounter events;
    TfVelmora &f = *fVelmora;

    std::printf("cost per action, with the repaint it causes (microseconds; paints = widget paint events per run)\n");
    std::printf("  %-40s %6s %10s %10s %10s %9s\n", "", "runs", "median", "p99", "max", "paints");
    for (int n : {4, 5}) {
        f.iCircles = n;
        f.mGameNewClick(nullptr);
        settle();
        for (int k = 3; k <= 6; ++k) {
            f.iColors = k;
            char what[64];
            std::snprintf(what, sizeof what, "turn start %dx%d, %d colours", n, n, k);
            measure(what, runs, events, clockOff, [&f] { f.btStartClick(nullptr); });
        }
    }

    f.iColors = 4;
    measure(
        "turn start 5x5, 4 colours, handler only", runs, events, clockOff, [&f] { f.btStartClick(nullptr); }, false);
    QWidget *window = mainWindow();
    measure("turn start 5x5, 4 colours, repaint()", runs, events, clockOff, [&f, window] {
        f.btStartClick(nullptr);
        window->repaint();
    });

    f.btStartClick(nullptr);
    settle();
    clockOff();
    const auto nothing = [] {};
    measure("tick", runs, events, nothing, [&f] { f.tiVelmoraTimer(nullptr); });

    auto startTurn = [&f] {
        f.btStartClick(nullptr);
        settle();
    };
    // The press goes to the circle's bound handler, as a click on it would.
    auto pressRight = [&f](int r, int c) {
        Shape *circle = f.shCircles2(r, c);
        circle->onMouseDown(circle, MouseButton::Left, 0, 0, 0);
    };
    measure(
        "wrong press", runs, events,
        [&] {
            clockOff();
            startTurn();
        },
        [&] {
            const bool first = f.iDiffRow == 1 && f.iDiffCol == 1;
            pressRight(1, first ? 2 : 1);
        });
    measure("find (press on the differing circle)", runs, events, startTurn,
            [&] { pressRight(f.iDiffRow, f.iDiffCol); });
    return 0;
}
