#include "game/rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A time as the time box shows it: whole minutes, seconds and tenths, each truncated.
struct ShownTime {
    std::int32_t minutes;
    std::int32_t seconds;
    std::int32_t tenths;
};

ShownTime shownTime(double t)
{
    // Past 2^31 seconds (some 143 million wrong presses) the whole seconds stop growing.
    const auto whole = t < 2147483648.0 ? static_cast<std::int32_t>(t) : std::numeric_limits<std::int32_t>::max();
    // Two separate double operations, each rounded: the subtraction, then the product.
    const double fraction = t - whole;
    const double scaled = fraction * 10.0;
    return {whole / 60, whole % 60, static_cast<std::int32_t>(scaled)};
}

// The same time as it is said: "4.5 seconds", "1 minute 5.3 seconds".
std::string spokenTime(double t)
{
    const ShownTime shown = shownTime(t);
    std::string text;
    if (shown.minutes > 0)
        text = std::to_string(shown.minutes) + (shown.minutes == 1 ? " minute " : " minutes ");
    return text + std::to_string(shown.seconds) + "." + std::to_string(shown.tenths) + " seconds";
}

std::string spokenPoints(std::int32_t points) { return std::to_string(points) + (points == 1 ? " point" : " points"); }

std::string playerName(std::int32_t player) { return "Player " + std::to_string(player); }

} // namespace

std::string TimeText(double t)
{
    const ShownTime shown = shownTime(t);
    const std::int32_t minutes = shown.minutes;
    const std::int32_t seconds = shown.seconds;
    const std::int32_t tenths = shown.tenths;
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

std::string WrongPickText(double penalty, double time)
{
    // The penalty is a whole number of seconds, and said as one.
    const bool whole = penalty == std::floor(penalty) && penalty < 2147483648.0;
    const std::string added =
        whole ? std::to_string(static_cast<std::int32_t>(penalty)) + " seconds" : spokenTime(penalty);
    return "Wrong circle: " + added + " added, time " + spokenTime(time) + ".";
}

std::string FindText(const FindOutcome &find)
{
    if (find.players != 2)
        return "Found in " + spokenTime(find.time) + ": " + spokenPoints(find.points) + ".";
    std::string text = playerName(find.finder) + " found it in " + spokenTime(find.time) + ".";
    if (find.player1Scored && find.player2Scored)
        text += " Both score " + spokenPoints(find.points) + ".";
    else if (find.player1Scored || find.player2Scored)
        text += " " + playerName(find.player1Scored ? 1 : 2) + " scores " + spokenPoints(find.points) + ".";
    // The turns alternate between the two.
    return text + " " + playerName(find.finder == 1 ? 2 : 1) + "'s turn next.";
}
