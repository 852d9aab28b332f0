#pragma once

// What every benchmark reads the same way: the monotonic clock, the process's
// resident memory and CPU time, and order statistics of a sample.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: one clock for the start-up driver and its children.
std::int64_t monotonicNs();
std::int64_t processCpuNs();
// A field of /proc/self/status in kB, e.g. "VmRSS".
long statusKb(const char *field);

struct Switches {
    long voluntary = 0;
    long involuntary = 0;
};
// Context switches of the calling thread and of the whole process.
Switches threadSwitches();
Switches processSwitches();

// The q-th quantile (0..1) by the nearest-rank rule; sorts its argument.
double quantile(std::vector<double> &values, double q);
double median(std::vector<double> values);

std::string fixed(double value, int decimals);

} // namespace bench
