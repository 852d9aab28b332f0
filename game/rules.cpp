#include "game/rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::string TimeText(double t)
{
    // Past 2^31 seconds (some 143 million wrong presses) the whole seconds stop growing.
    const auto whole = t < 2147483648.0 ? static_cast<std::int32_t>(t) : std::numeric_limits<std::int32_t>::max();
    // Two separate double operations, each rounded: the subtraction, then the product.
    const double fraction = t - whole;
    const double scaled = fraction * 10.0;
    const auto tenths = static_cast<std::int32_t>(scaled);
    const std::int32_t minutes = whole / 60;
    const std::int32_t seconds = whole % 60;
    std::string text = std::to_string(minutes) + ":";
    if (seconds < 10)
        text += "0";
    text += std::to_string(seconds) + "," + std::to_string(tenths);
    return text;
}

// Rounds half to even under the default rounding mode, and keeps the result
// inside 32 bits: times can grow without bound through penalties.
static std::int32_t roundedTenths(double seconds)
{
    const double tenths = std::nearbyint(seconds * 10.0);
    if (!(tenths < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(tenths);
}

std::int32_t OnePlayerPoints(double time1)
{
    const std::int32_t points = 1200 - std::min<std::int32_t>(roundedTenths(time1), 1200);
    return points < 0 ? 0 : points;
}

std::int32_t TimeDifferencePoints(double time1, double time2) { return roundedTenths(std::fabs(time1 - time2)); }

std::int32_t AddPoints(std::int32_t score, std::int32_t points)
{
    if (points > std::numeric_limits<std::int32_t>::max() - score)
        return std::numeric_limits<std::int32_t>::max();
    return score + points;
}

bool ColorsBalanced(const std::int32_t counters[7], std::int32_t circles, std::int32_t colors)
{
    // The bar is the same whatever the number of colours.
    const double bar = static_cast<double>(circles * circles) / 6.0;
    bool accepted = true;
    for (std::int32_t i = 1; i <= colors; ++i)
        if (bar > counters[i])
            accepted = false;
    return accepted;
}
