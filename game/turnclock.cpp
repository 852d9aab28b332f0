#include "game/fvelmora.h"
#include "game/rules.h"
#include "ui/edit.h"

// One tick of the turn clock: a tenth of a second more for the current player.
// The time is a count of ticks; no clock of the system is read.
void TfVelmora::tiVelmoraTimer(Object *)
{
    const double t = (iPlayer == 1 ? rTime1 : rTime2) + kTickSeconds;
    const std::string text = TimeText(t);
    if (iPlayer == 1) {
        rTime1 = t;
        edTime1->setText(text);
    } else {
        rTime2 = t;
        edTime2->setText(text);
    }
}
