// CPU time and wake-ups of the running program: idle before the first turn,
// while the clock runs, and idle again after a find.
// Usage: bench_cpu [seconds per phase]   (default 10)
#include "bench/benchgame.h"
#include "bench/benchsupport.h"
#include "game/fvelmora.h"
#include "ui/shape.h"
#include "ui/timer.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void phase(const char *what, double seconds, EventCounter &events)
{
    // What the step before the phase asked for is drawn before the phase begins.
    settle();
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);

    const long timers = events.timers, paints = events.paints, all = events.all;
    const bench::Switches thread = bench::threadSwitches(), process = bench::processSwitches();
    const std::int64_t cpu = bench::processCpuNs(), wall = bench::monotonicNs();
    end.start(int(seconds * 1000));
    loop.exec();
    const double wallS = double(bench::monotonicNs() - wall) / 1e9;
    const double cpuMs = double(bench::processCpuNs() - cpu) / 1e6;
    const bench::Switches threadAfter = bench::threadSwitches(), processAfter = bench::processSwitches();

    // The phase's own end timer is one timer event and one wake-up; it is not the program's.
    const long ownTimers = events.timers - timers - 1;
    const long mainWakeups = threadAfter.voluntary - thread.voluntary - 1;
    const long otherWakeups = (processAfter.voluntary - process.voluntary) - (threadAfter.voluntary - thread.voluntary);
    std::printf("  %-28s %6.2f %9.2f %7.3f %9ld %9ld %8ld %7ld %8ld\n", what, wallS, cpuMs, cpuMs / 10 / wallS,
                mainWakeups, otherWakeups, ownTimers, events.paints - paints, events.all - all - 1);
}

} // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    BenchGame game;
    EventCounter events;
    TfVelmora &f = *fVelmora;

    std::printf("CPU use of the event loop, %.0f s per phase (wake-ups = voluntary context switches; the phase's "
                "own end timer is taken off)\n",
                seconds);
    std::printf("  %-28s %6s %9s %7s %9s %9s %8s %7s %8s\n", "", "wall s", "CPU ms", "CPU %", "wake main", "wake other",
                "timers", "paints", "events");
    phase("idle, before the first turn", seconds, events);

    f.btStartClick(nullptr);
    phase("clock running", seconds, events);

    Shape *differing = f.shCircles2(f.iDiffRow, f.iDiffCol);
    differing->onMouseDown(differing, MouseButton::Left, 0, 0, 0);
    if (f.tiVelmora->enabled())
        std::puts("  (the clock still runs after the find)");
    phase("idle, after a find", seconds, events);
    return 0;
}
