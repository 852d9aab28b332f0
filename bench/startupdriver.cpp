// Start-up to the first frame, and resident memory once shown: the game's
// start-up against a bare Qt window, in pairs of runs whose order alternates,
// so that a slow moment of the machine weighs on both sides alike.
// Usage: bench_startup <bench_startup_velmora> <bench_bare_window> [pairs]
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
        std::fprintf(stderr, "%s printed no frame line (status %d; run it by hand to see why): %s\n", program,
                     status, output.c_str());
        return false;
    }
    run.ms = double(frameNs - start) / 1e6;
    return true;
}

void row(const char *what, std::vector<double> velmora, std::vector<double> bare, std::vector<double> ratios,
         int decimals)
{
    std::printf("  %-26s %12s %12s %14s\n", what, bench::fixed(bench::median(velmora), decimals).c_str(),
                bench::fixed(bench::median(bare), decimals).c_str(), bench::fixed(bench::median(ratios), 3).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <bench_startup_velmora> <bench_bare_window> [pairs]\n", argv[0]);
        return 2;
    }
    const int pairs = argc > 3 ? std::atoi(argv[3]) : 20;
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *display = std::getenv("DISPLAY");
    std::string where = platform && *platform ? platform : "default";
    if (!(platform && *platform) && display && *display)
        where += std::string(" (X display ") + display + ")";

    // Two pairs first, not counted: they bring the libraries into the page cache.
    Run warm;
    for (int i = 0; i < 2; ++i)
        if (!runOnce(argv[1], warm) || !runOnce(argv[2], warm))
            return 1;

    std::vector<double> velmoraMs, bareMs, msRatio, velmoraRss, bareRss, rssRatio, velmoraHwm, bareHwm, hwmRatio;
    for (int i = 0; i < pairs; ++i) {
        Run velmora, bare;
        const bool ok = i % 2 ? runOnce(argv[2], bare) && runOnce(argv[1], velmora)
                              : runOnce(argv[1], velmora) && runOnce(argv[2], bare);
        if (!ok)
            return 1;
        velmoraMs.push_back(velmora.ms);
        bareMs.push_back(bare.ms);
        msRatio.push_back(velmora.ms / bare.ms);
        velmoraRss.push_back(double(velmora.rssKb));
        bareRss.push_back(double(bare.rssKb));
        rssRatio.push_back(double(velmora.rssKb) / double(bare.rssKb));
        velmoraHwm.push_back(double(velmora.hwmKb));
        bareHwm.push_back(double(bare.hwmKb));
        hwmRatio.push_back(double(velmora.hwmKb) / double(bare.hwmKb));
    }

    std::printf("start-up to the first frame, %d alternating pairs, platform %s (medians; ratio = median of the "
                "paired ratios)\n",
                pairs, where.c_str());
    std::printf("  %-26s %12s %12s %14s\n", "", "velmora", "bare window", "velmora/bare");
    row("first frame (ms)", velmoraMs, bareMs, msRatio, 2);
    row("VmRSS at first frame (kB)", velmoraRss, bareRss, rssRatio, 0);
    row("VmHWM at first frame (kB)", velmoraHwm, bareHwm, hwmRatio, 0);
    std::vector<double> sorted = velmoraMs;
    std::vector<double> sortedBare = bareMs;
    std::printf("  first frame range (ms): velmora %s..%s, bare %s..%s\n",
                bench::fixed(bench::quantile(sorted, 0), 2).c_str(), bench::fixed(bench::quantile(sorted, 1), 2).c_str(),
                bench::fixed(bench::quantile(sortedBare, 0), 2).c_str(),
                bench::fixed(bench::quantile(sortedBare, 1), 2).c_str());
    return 0;
}
