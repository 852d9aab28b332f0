/*
 * Reads clocks, memory and context switches from the system and reduces samples to order
 * statistics. CPU time and switch counts are running totals, so a caller reads them before and
 * after a phase and subtracts. An empty sample gives NaN, and a status field that cannot be found
 * gives -1.
 */
#include "bench/benchsupport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace bench {

static std::int64_t clockNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t monotonicNs() { return clockNs(CLOCK_MONOTONIC); }
std::int64_t processCpuNs() { return clockNs(CLOCK_PROCESS_CPUTIME_ID); }

long statusKb(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    const std::size_t length = std::strlen(field);
    char line[256];
    long kb = -1;
    // The colon test keeps a field from matching a longer name that begins with it.
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kb = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    std::fclose(status);
    return kb;
}

static Switches switches(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

Switches threadSwitches() { return switches(RUSAGE_THREAD); }
Switches processSwitches() { return switches(RUSAGE_SELF); }

double quantile(std::vector<double> &values, double q)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: ten values at q 0.99 give 9.9, rank 10, index 9. At q 0 the rank is 0,
    // held at index 0, the minimum.
    const auto rank = std::size_t(std::ceil(q * double(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the middle pair: 1, 2, 4, 10 gives 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace bench
