#include "game/fvelmora.h"
#include "game/newgame.h"
#include "game/palette.h"
#include "game/rules.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/menuitem.h"
#include "ui/shape.h"
#include "ui/timer.h"

// Starts a turn. The order of the random draws is fixed, so that a given
// sequence of draws always gives the same board: the family (unless easy
// colours are on), every attempt's N x N colours row by row, the row and the
// column of the differing circle, then its colour until it differs.
void TfVelmora::btStartClick(Object *)
{
    RandomSource &random = application().random();

    if (btStart->caption() == "Start") {
        btStart->setCaption("Next");
        iPlayer = 1;
    } else if (iPlayers == 1) {
        iPlayer = 1;
    } else {
        iPlayer = iPlayer == 1 ? 2 : 1;
    }

    HighlightPlayer(edName1, edName2, iPlayer);
    if (iPlayer == 1) {
        rTime1 = 0.0;
        edTime1->setText(kResetTimeText);
        if (iPlayers == 2) {
            rTime2 = 0.0;
            edTime2->setText(kResetTimeText);
        }
    }

    const int family = mSettingsColorsEasy->checked() ? 0 : random.drawBelow(3) + 1;
    const std::int32_t n = iCircles;
    const std::int32_t k = iColors;

    // The counters add up over all attempts, so every attempt makes passing likelier.
    std::int32_t counters[kMaxColors + 1] = {};
    bool accepted = false;
    while (!accepted) {
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                const std::int32_t i = random.drawBelow(k) + 1;
                shCircles1(r, c)->setBrushColor(CircleColors[family][i]);
                shCircles2(r, c)->setBrushColor(shCircles1(r, c)->brushColor());
                ++counters[i];
            }
        accepted = ColorsBalanced(counters, n, k);
    }

    iDiffRow = random.drawBelow(n) + 1;
    iDiffCol = random.drawBelow(n) + 1;
    Shape *differing = shCircles2(iDiffRow, iDiffCol);
    const TColor partner = shCircles1(iDiffRow, iDiffCol)->brushColor();
    do {
        differing->setBrushColor(CircleColors[family][random.drawBelow(k) + 1]);
    } while (differing->brushColor() == partner);

    // What a screen reader says of each circle's colour, once the board stands.
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            for (Shape *circle : {shCircles1(r, c), shCircles2(r, c)})
                circle->setAccessibleDescription(ColorWords(family, k, circle->brushColor()));

    btStart->setEnabled(false);
    tiVelmora->setEnabled(true);
}
