#include "game/fvelmora.h"
#include "game/newgame.h"
#include "ui/application.h"

TfVelmora *fVelmora = nullptr;

void TfVelmora::FormCreate(Object *)
{
    // Circle nn lies at row (nn - 1) / 5 + 1, column (nn - 1) % 5 + 1; 1##nn - 100
    // reads nn as decimal, where 08 and 09 alone would be octal.
#define VELMORA_CIRCLE_CELL(grid, nn) \
    shCircles##grid((1##nn - 101) / 5 + 1, (1##nn - 101) % 5 + 1) = shCircle##grid##nn;
    VELMORA_CIRCLES(VELMORA_CIRCLE_CELL, 1)
    VELMORA_CIRCLES(VELMORA_CIRCLE_CELL, 2)
#undef VELMORA_CIRCLE_CELL

    iPlayers = 1;
    iPlayer = 1;
    iCircles = 5;
    iColors = 4;
    rPenalty = 15.0;

    // The only seeding of the run: every draw of the game comes from this one sequence.
    application().random().randomize();

    NewGame(iPlayers, iCircles, iScore1, iScore2, shCircles1, shCircles2);
}
