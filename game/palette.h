#pragma once

#include "ui/types.h"

#include <cstdint>
#include <string>

constexpr int kColorFamilies = 4; // 0 easy colours, 1 reds, 2 blues, 3 greens
constexpr int kMaxColors = 6;

// [family 0..3][colour index 1..6]; index 0 of each family is unused, so the
// indices read as the game counts them.
extern const TColor CircleColors[kColorFamilies][kMaxColors + 1];

// What a screen reader says of a circle of this colour on a board of the
// family with this many colours in play: an easy colour by its name ("yellow"),
// a shade of the other families by the family and its place among the colours
// in play ("blue, shade 2 of 4"). Empty for a colour the family does not hold.
std::string ColorWords(std::int32_t family, std::int32_t colors, TColor color);
