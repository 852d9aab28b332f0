/*
 * Puts the board back to its state before a first turn. The menu handler passes the form's own
 * settings, scores and grids to the plain routine, which stops the clock, lays out the circles,
 * resets the boxes and readies the Start button. A grid size or player count picked in the menu
 * reaches the board only through this path.
 */
#include "game/newgame.h"
#include "game/palette.h"
#include "game/rules.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/shape.h"
#include "ui/timer.h"

// Each box is tested on its own, so a player other than 1 or 2 leaves both unlit.
void HighlightPlayer(Edit *name1, Edit *name2, std::int32_t player)
{
    name1->setColor(player == 1 ? clLime : clDefault);
    name2->setColor(player == 2 ? clLime : clDefault);
    name1->setAccessibleDescription(player == 1 ? kCurrentPlayerText : "");
    name2->setAccessibleDescription(player == 2 ? kCurrentPlayerText : "");
}

void NewGame(std::int32_t players, std::int32_t circles, std::int32_t &score1, std::int32_t &score2,
             const CircleGrid &left, const CircleGrid &right)
{
    TfVelmora &f = *fVelmora;
    // A turn in progress ends without a score.
    f.tiVelmora->setEnabled(false);

    const bool fifth = circles != 4;
    for (int i = 1; i <= 5; ++i) {
        left(i, 5)->setVisible(fifth);
        right(i, 5)->setVisible(fifth);
    }
    for (int i = 1; i <= 5; ++i) {
        left(5, i)->setVisible(fifth);
        right(5, i)->setVisible(fifth);
    }
    // Both sizes fill the same square: 5 x 96 = 4 x 120 = 480.
    const int pitch = fifth ? 96 : 120;

    // The red of New is the first easy colour, named as one: with no count of shades.
    const std::string red = ColorWords(0, 0, clRed);
    auto layOut = [pitch, &red](Shape *circle, int r, int c, int gridLeft) {
        circle->setWidth(pitch);
        circle->setHeight(pitch);
        // Column 5 of the right grid: 4 * 96 + 560 = 944, ending at 1040.
        circle->setLeft((c - 1) * pitch + gridLeft);
        circle->setTop((r - 1) * pitch + 10);
        circle->setBrushColor(clRed);
        circle->setAccessibleDescription(red);
    };
    // Needs circles to be 4 or 5, as grid cells past 5 hold null. With 4, the hidden fifth row and
    // column keep their old place and colour.
    for (int r = 1; r <= circles; ++r)
        for (int c = 1; c <= circles; ++c) {
            layOut(left(r, c), r, c, 10);
            layOut(right(r, c), r, c, 560);
        }

    f.edTime1->setText(kResetTimeText);
    f.edScore1->setText("0");

    if (players == 1) {
        f.edName2->setText("");
        f.edName2->setEnabled(false);
        f.edTime2->setText("");
        f.laTime2->setEnabled(false);
        f.edTime2->setEnabled(false);
        f.edScore2->setText("");
        f.laScore2->setEnabled(false);
        f.edScore2->setEnabled(false);
    } else {
        f.edName2->setEnabled(true);
        // Overwrites a name typed earlier; the first player's name is left alone.
        f.edName2->setText("Player 2");
        f.edTime2->setText(kResetTimeText);
        f.laTime2->setEnabled(true);
        f.edTime2->setEnabled(true);
        f.edScore2->setText("0");
        f.laScore2->setEnabled(true);
        f.edScore2->setEnabled(true);
    }

    HighlightPlayer(f.edName1, f.edName2, 1);

    // These are references, so the caller's record is cleared along with the boxes.
    score1 = 0;
    score2 = 0;

    f.btStart->setCaption("Start");
    f.btStart->setEnabled(true);
}

void TfVelmora::mGameNewClick(Object *) { NewGame(iPlayers, iCircles, iScore1, iScore2, shCircles1, shCircles2); }
