#include "game/circleclick.h"
#include "game/rules.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/menuitem.h"
#include "ui/shape.h"
#include "ui/text.h"
#include "ui/timer.h"

void CircleClick(std::int32_t players, std::int32_t player, std::int32_t row, std::int32_t column, double penalty,
                 const CircleGrid &left, const CircleGrid &right, double &time1, double &time2, std::int32_t &score1,
                 std::int32_t &score2)
{
    TfVelmora &f = *fVelmora;
    f.tiVelmora->setEnabled(false);

    if (right(row, column)->brushColor() == left(row, column)->brushColor()) {
        if (player == 1)
            time1 = time1 + penalty;
        else
            time2 = time2 + penalty;
        // Off and on again: the next tick comes a full interval after the press.
        f.tiVelmora->setEnabled(true);
        f.announce(WrongPickText(penalty, player == 1 ? time1 : time2));
        return;
    }

    FindOutcome find;
    find.players = players;
    find.finder = player;
    find.time = players == 1 || player == 1 ? time1 : time2;
    if (players == 1) {
        find.points = OnePlayerPoints(time1);
        find.player1Scored = true;
        score1 = AddPoints(score1, find.points);
    } else if (player == 2) {
        // Less-or-equal both ways: equal times score for both players.
        find.points = f.mSettingsTScoring->checked() ? TimeDifferencePoints(time1, time2) : 1;
        find.player1Scored = time1 <= time2;
        find.player2Scored = time2 <= time1;
        if (find.player1Scored)
            score1 = AddPoints(score1, find.points);
        if (find.player2Scored)
            score2 = AddPoints(score2, find.points);
    }
    f.edScore1->setText(IntToStr(score1));
    if (players == 2)
        f.edScore2->setText(IntToStr(score2));
    f.btStart->setEnabled(true);
    // Told once the keyboard has gone back to the button, so that it is the last thing said.
    f.announce(FindText(find));
}

void TfVelmora::rightCircleMouseDown(int number)
{
    CircleClick(iPlayers, iPlayer, (number - 1) / 5 + 1, (number - 1) % 5 + 1, rPenalty, shCircles1, shCircles2, rTime1,
                rTime2, iScore1, iScore2);
}

// 1##nn - 100 reads the two digits nn as decimal: 08 and 09 alone would be octal.
#define VELMORA_CIRCLE_HANDLER(grid, nn) \
    void TfVelmora::shCircle##grid##nn##MouseDown(Object *, MouseButton, unsigned, int, int) \
    { \
        rightCircleMouseDown(1##nn - 100); \
    }
VELMORA_CIRCLES(VELMORA_CIRCLE_HANDLER, 2)
#undef VELMORA_CIRCLE_HANDLER
