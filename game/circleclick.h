#pragma once

#include "game/fvelmora.h"

#include <cstdint>

// Judges a press on the right-grid circle at row, column by colour alone: the
// same colour as its left partner costs the penalty and lets the clock run on;
// another colour is a find, scored for one or two players. Reaches the clock,
// the time-difference mark, the score boxes and the Start button through fVelmora.
void CircleClick(std::int32_t players, std::int32_t player, std::int32_t row, std::int32_t column, double penalty,
                 const CircleGrid &left, const CircleGrid &right, double &time1, double &time2, std::int32_t &score1,
                 std::int32_t &score2);
