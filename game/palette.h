#pragma once

#include "ui/types.h"

constexpr int kColorFamilies = 4; // 0 easy colours, 1 reds, 2 blues, 3 greens
constexpr int kMaxColors = 6;

// [family 0..3][colour index 1..6]; index 0 of each family is unused, so the
// indices read as the game counts them.
extern const TColor CircleColors[kColorFamilies][kMaxColors + 1];
