#pragma once

// The game's arithmetic, free of any toolkit: what a tick shows, what a find
// is worth, when a colouring is balanced.

#include <cstdint>
#include <string>

constexpr double kTickSeconds = 0.1;
// What New and a turn start write into a time box; the clock's own texts have one tenth digit.
inline const char *const kResetTimeText = "0:00,00";
// How a screen reader names the green highlight on the name box of the player whose turn it is.
inline const char *const kCurrentPlayerText = "current player";

// The time text of t seconds: minutes, ":", two-digit seconds, ",", tenths,
// the whole seconds and the tenths each truncated toward zero.
std::string TimeText(double t);

// One player: 1200 less the time in tenths (rounded half to even), never below 0.
std::int32_t OnePlayerPoints(double time1);

// Two players by time difference: |t1 - t2| in tenths, rounded half to even.
std::int32_t TimeDifferencePoints(double time1, double time2);

// Adds points to a score; a score never wraps past its largest value.
std::int32_t AddPoints(std::int32_t score, std::int32_t points);

// What a screen reader is told of a pick that was wrong: the penalty it added
// and the time the player stands at now.
std::string WrongPickText(double penalty, double time);

// What a find did. players and finder as the scoring took them; time is the
// finder's time, points what each scoring player got.
struct FindOutcome {
    std::int32_t players = 1;
    std::int32_t finder = 1;
    double time = 0.0;
    std::int32_t points = 0;
    bool player1Scored = false;
    bool player2Scored = false;
};
// Its time and the points it scored; with two players who scored, and whose turn comes next.
std::string FindText(const FindOutcome &find);

// The balance test of a colouring: every colour 1 to k has been drawn at least
// (N x N) / 6 times over all attempts. counters is indexed 1 to 6.
bool ColorsBalanced(const std::int32_t counters[7], std::int32_t circles, std::int32_t colors);
