// Start-up to the first frame, and resident memory once shown: the game's
// start-up against two yardsticks, a bare Qt window and the same windows built
// directly with Qt widgets, in rounds of one run each whose order rotates, so
// that a slow moment of the machine weighs on every side alike. All three run
// with the same environment, so with the same D-Bus session (or none) and the
// same accessibility bus: none pays for a connection that another skips.
// Usage: bench_startup <bench_startup_velmora> <bench_bare_window> <bench_plain_windows> [rounds]
#include "bench/benchsupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    long rssKb = 0;
    long hwmKb = 0;
};

// Forks and executes the program; the clock starts just before the fork.
bool runOnce(const char *program, Run &run)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::int64_t start = bench::monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        // The offscreen platform's notes would bury the figures; a failed run says so below.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string output;
    char buffer[256];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, std::size_t(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long frameNs = 0;
    if (std::sscanf(output.c_str(), "frame %lld %ld %ld", &frameNs, &run.rssKb, &run.hwmKb) != 3) {
        std::fprintf(stderr, "%s printed no frame line (status %d; run it by hand to see why): %s\n", program, status,
                     output.c_str());
        return false;
    }
    run.ms = double(frameNs - start) / 1e6;
    return true;
}

struct Series {
    std::vector<double> ms, rss, hwm;
    void add(const Run &run)
    {
        ms.push_back(run.ms);
        rss.push_back(double(run.rssKb));
        hwm.push_back(double(run.hwmKb));
    }
};

std::vector<double> ratios(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> result;
    for (std::size_t i = 0; i < a.size(); ++i)
        result.push_back(a[i] / b[i]);
    return result;
}

// Medians of each program, then the medians of the paired ratios.
void row(const char *what, const std::vector<double> &velmora, const std::vector<double> &bare,
         const std::vector<double> &plain, int decimals)
{
    std::printf("  %-26s %10s %10s %10s %13s %14s\n", what, bench::fixed(bench::median(velmora), decimals).c_str(),
                bench::fixed(bench::median(bare), decimals).c_str(),
                bench::fixed(bench::median(plain), decimals).c_str(),
                bench::fixed(bench::median(ratios(velmora, bare)), 3).c_str(),
                bench::fixed(bench::median(ratios(velmora, plain)), 3).c_str());
}

std::string range(std::vector<double> values)
{
    return bench::fixed(bench::quantile(values, 0), 2) + ".." + bench::fixed(bench::quantile(values, 1), 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <bench_startup_velmora> <bench_bare_window> <bench_plain_windows> [rounds]\n",
                     argv[0]);
        return 2;
    }
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 20;
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *display = std::getenv("DISPLAY");
    std::string where = platform && *platform ? platform : "default";
    if (!(platform && *platform) && display && *display)
        where += std::string(" (X display ") + display + ")";
    const char *bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string dbus = bus && *bus ? "a session bus" : "no session bus";

    // One round first, not counted: it brings the libraries into the page cache.
    Run warm;
    for (int p = 1; p <= 3; ++p)
        if (!runOnce(argv[p], warm))
            return 1;

    Series series[3];
    for (int i = 0; i < rounds; ++i) {
        for (int step = 0; step < 3; ++step) {
            const int p = (i + step) % 3;
            Run run;
            if (!runOnce(argv[p + 1], run))
                return 1;
            series[p].add(run);
        }
    }
    const Series &velmora = series[0], &bare = series[1], &plain = series[2];

    std::printf("start-up to the first frame, %d rotating rounds, platform %s, %s for all three "
                "(medians; ratio = median of the paired ratios)\n",
                rounds, where.c_str(), dbus.c_str());
    std::printf("  %-26s %10s %10s %10s %13s %14s\n", "", "velmora", "bare", "plain Qt", "velmora/bare",
                "velmora/plain");
    row("first frame (ms)", velmora.ms, bare.ms, plain.ms, 2);
    row("VmRSS at first frame (kB)", velmora.rss, bare.rss, plain.rss, 0);
    row("VmHWM at first frame (kB)", velmora.hwm, bare.hwm, plain.hwm, 0);
    std::printf("  first frame range (ms): velmora %s, bare %s, plain Qt %s\n", range(velmora.ms).c_str(),
                range(bare.ms).c_str(), range(plain.ms).c_str());
    return 0;
}
