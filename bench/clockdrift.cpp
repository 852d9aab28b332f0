// The turn clock against the wall clock: a turn runs for the given wall time
// and its ticks are counted, both at the timer and from the player's time.
// Usage: bench_clock [seconds]   (default 60)
#include "bench/benchgame.h"
#include "bench/benchsupport.h"
#include "game/fvelmora.h"
#include "game/rules.h"
#include "ui/edit.h"
#include "ui/timer.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    BenchGame game;
    TfVelmora &f = *fVelmora;

    // Each tick is also stamped, on its way to the game's own handler.
    std::vector<std::int64_t> stamps;
    stamps.reserve(std::size_t(seconds * 10 + 100));
    NotifyEvent tick = f.tiVelmora->onTimer;
    f.tiVelmora->onTimer = [&stamps, tick](Object *sender) {
        stamps.push_back(bench::monotonicNs());
        tick(sender);
    };

    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);

    const std::int64_t start = bench::monotonicNs();
    f.btStartClick(nullptr);
    // Half a tick past the end: a clock on time has then ticked exactly seconds x 10
    // times, and a tick due at the very end is not left to a race with this timer.
    end.start(int(std::lround(seconds * 1000 + 50)));
    loop.exec();
    const double wallS = double(bench::monotonicNs() - start) / 1e9;

    std::vector<double> intervals;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        intervals.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
    const double firstMs = stamps.empty() ? NAN : double(stamps[0] - start) / 1e6;
    const long expected = std::lround(seconds * 10);
    const long fromTime = std::lround(f.rTime1 / kTickSeconds);
    const double lastMs = stamps.empty() ? NAN : double(stamps.back() - start) / 1e6;

    std::printf("turn clock over %.0f s of wall time (loop ended after %.3f s)\n", seconds, wallS);
    std::printf("  ticks counted at the timer     %ld (goal %ld +- 1, off by %+ld)\n", long(stamps.size()), expected,
                long(stamps.size()) - expected);
    std::printf("  ticks from rTime1 / 0.1        %ld, edTime1 shows \"%s\"\n", fromTime, f.edTime1->text().c_str());
    std::printf("  first tick after %.3f ms, last after %.3f ms (due at %ld ms)\n", firstMs, lastMs, expected * 100);
    std::printf(
        "  interval ms: min %s, median %s, p99 %s, max %s\n", bench::fixed(bench::quantile(intervals, 0), 3).c_str(),
        bench::fixed(bench::median(intervals), 3).c_str(), bench::fixed(bench::quantile(intervals, 0.99), 3).c_str(),
        bench::fixed(bench::quantile(intervals, 1), 3).c_str());
    return 0;
}
