#include "game/fvelmora.h"
#include "game/newgame.h"
#include "ui/application.h"

TfVelmora *fVelmora = nullptr;

void TfVelmora::FormCreate(Object *)
{
    Shape *const left[25] = {
#define CIRCLE(grid, nn) shCircle##grid##nn,
        VELMORA_CIRCLES(CIRCLE, 1)
    };
    Shape *const right[25] = {VELMORA_CIRCLES(CIRCLE, 2)
#undef CIRCLE
    };
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            shCircles1(r, c) = left[(r - 1) * 5 + (c - 1)];
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            shCircles2(r, c) = right[(r - 1) * 5 + (c - 1)];

    iPlayers = 1;
    iPlayer = 1;
    iCircles = 5;
    iColors = 4;
    rPenalty = 15.0;

    // The only seeding of the run: every draw of the game comes from this one sequence.
    application().random().randomize();

    NewGame(iPlayers, iCircles, iScore1, iScore2, shCircles1, shCircles2);
}
