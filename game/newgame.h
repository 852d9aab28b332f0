#pragma once

#include "game/fvelmora.h"

#include <cstdint>

class Edit;

// Lays out both grids afresh, paints every circle in use red and resets the
// scores, the time and score boxes, the second player's fields, the name
// highlight and the Start button. Reaches the other controls through fVelmora.
// Lights the name box of the given player (1 or 2) lime and gives the other its
// default colour; a screen reader hears "current player" on the lit one.
void HighlightPlayer(Edit *name1, Edit *name2, std::int32_t player);

void NewGame(std::int32_t players, std::int32_t circles, std::int32_t &score1, std::int32_t &score2,
             const CircleGrid &left, const CircleGrid &right);
