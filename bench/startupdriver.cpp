// Start-up to the first frame, and resident memory once shown: one program's
// start-up against others (the game's against a bare Qt window and the same
// windows built directly with Qt widgets, or the plain-Qt yardstick against
// itself with one switch), in rounds of one run each whose order rotates, so
// that a slow moment of the machine weighs on every side alike. All run with
// the same environment, so with the same D-Bus session (or none, and then none
// autolaunched) and the same accessibility bus: none pays for a connection
// that another skips.
// Usage: bench_startup <rounds> <name>=<program>[ <switch>...] ...
// The first program is weighed against each of the others.
#include "bench/benchsupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// A program to start: its name in the table, and its path and switches.
struct Program {
    std::string name;
    std::vector<std::string> words;
};

// "name=path switch switch": split at the first '=' and then at spaces.
bool parseProgram(const char *text, Program &program)
{
    const char *equals = std::strchr(text, '=');
    if (!equals || equals == text)
        return false;
    program.name.assign(text, equals);
    std::string word;
    for (const char *c = equals + 1;; ++c) {
        if (*c == ' ' || *c == '\0') {
            if (!word.empty())
                program.words.push_back(word);
            word.clear();
            if (*c == '\0')
                break;
        } else {
            word += *c;
        }
    }
    return !program.words.empty();
}

// Forks and executes the program; the clock starts just before the fork.
bool runOnce(const Program &program, Run &run)
{
    std::vector<char *> argv;
    argv.reserve(program.words.size() + 1);
    for (const std::string &word : program.words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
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
        execv(argv[0], argv.data());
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
        std::fprintf(stderr, "%s printed no frame line (status %d; run it by hand to see why): %s\n",
                     program.words[0].c_str(), status, output.c_str());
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
    result.reserve(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result.push_back(a[i] / b[i]);
    return result;
}

std::string range(std::vector<double> values)
{
    return bench::fixed(bench::quantile(values, 0), 2) + ".." + bench::fixed(bench::quantile(values, 1), 2);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        Program program;
        if (!parseProgram(argv[i], program)) {
            programs.clear();
            break;
        }
        programs.push_back(program);
    }
    if (rounds < 1 || programs.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s <rounds> <name>=<program>[ <switch>...] <name>=<program>[ <switch>...] ...\n"
                     "The first program is weighed against each of the others.\n",
                     argv[0]);
        return 2;
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *display = std::getenv("DISPLAY");
    std::string where = platform && *platform ? platform : "default";
    if (!(platform && *platform) && display && *display)
        where += std::string(" (X display ") + display + ")";
    // Without a session bus, a plain Qt program would have libdbus autolaunch
    // one (dbus-launch), which the game never does: every program is told there
    // is none instead, in the value libdbus refuses before it starts anything.
    const char *bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool sessionBus = bus && *bus && std::strcmp(bus, "disabled:") != 0;
    if (!sessionBus)
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    const std::string dbus = sessionBus ? "a session bus" : "no session bus (none autolaunched)";

    // One round first, not counted: it brings the libraries into the page cache.
    Run warm;
    for (const Program &program : programs)
        if (!runOnce(program, warm))
            return 1;

    const std::size_t count = programs.size();
    std::vector<Series> series(count);
    for (int i = 0; i < rounds; ++i) {
        for (std::size_t step = 0; step < count; ++step) {
            const std::size_t p = (std::size_t(i) + step) % count;
            Run run;
            if (!runOnce(programs[p], run))
                return 1;
            series[p].add(run);
        }
    }

    std::printf("start-up to the first frame, %d rotating rounds, platform %s, %s for all "
                "(medians; ratio = median of the paired ratios)\n",
                rounds, where.c_str(), dbus.c_str());
    for (const Program &program : programs) {
        std::string command;
        for (const std::string &word : program.words)
            command += (command.empty() ? "" : " ") + word;
        std::printf("  %s: %s\n", program.name.c_str(), command.c_str());
    }
    // One line a program: its medians, then the first's paired ratios to it.
    std::size_t width = 7;
    for (const Program &program : programs)
        width = std::max(width, program.name.size());
    const int w = int(width);
    const int ratioWidth = w + int(programs[0].name.size()) + 1;
    std::printf("  %-*s %9s %9s %9s   %-*s %6s %6s %6s   %s\n", w, "", "frame ms", "VmRSS kB", "VmHWM kB", ratioWidth,
                "ratio", "frame", "VmRSS", "VmHWM", "frame range ms");
    for (std::size_t p = 0; p < count; ++p) {
        const Series &one = series[p];
        std::printf("  %-*s %9s %9s %9s   ", w, programs[p].name.c_str(),
                    bench::fixed(bench::median(one.ms), 2).c_str(), bench::fixed(bench::median(one.rss), 0).c_str(),
                    bench::fixed(bench::median(one.hwm), 0).c_str());
        if (p == 0)
            std::printf("%-*s %6s %6s %6s", ratioWidth, "", "", "", "");
        else
            std::printf("%-*s %6s %6s %6s", ratioWidth, (programs[0].name + "/" + programs[p].name).c_str(),
                        bench::fixed(bench::median(ratios(series[0].ms, one.ms)), 3).c_str(),
                        bench::fixed(bench::median(ratios(series[0].rss, one.rss)), 3).c_str(),
                        bench::fixed(bench::median(ratios(series[0].hwm, one.hwm)), 3).c_str());
        std::printf("   %s\n", range(one.ms).c_str());
    }
    return 0;
}
