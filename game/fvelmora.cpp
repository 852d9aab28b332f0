/*
 * Ties the main window's members to the names in its stored description and sets up the first
 * game. The binder is given each component pointer and the game's own handlers by name.
 * FormCreate, itself bound that way, copies the circle pointers into the two grids, so it has to
 * run after the pointers are set. It then fills in the starting settings, seeds the random numbers
 * and starts a game; the menu and circle handlers later work on that same record.
 */
#include "game/fvelmora.h"
#include "game/newgame.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/mainmenu.h"
#include "ui/memo.h"
#include "ui/menuitem.h"
#include "ui/shape.h"
#include "ui/timer.h"

// Null until the window is created; CircleClick dereferences it without a check.
TfVelmora *fVelmora = nullptr;

// The fields and the game's own handlers; the menu commands, defined in
// commands/, are bound by the program (app/bindings.cpp).
void TfVelmora::declare(FormBinder &binder)
{
    binder.field("mMenu", mMenu);
    binder.field("mGame", mGame);
    binder.field("mGameNew", mGameNew);
    binder.field("mGameExit", mGameExit);
    binder.field("mSettings", mSettings);
    binder.field("mSettingsPlayers", mSettingsPlayers);
    binder.field("mSettingsPlayers1", mSettingsPlayers1);
    binder.field("mSettingsPlayers2", mSettingsPlayers2);
    binder.field("mSettingsCircles", mSettingsCircles);
    binder.field("mSettingsCircles4", mSettingsCircles4);
    binder.field("mSettingsCircles5", mSettingsCircles5);
    binder.field("mSettingsCircles6", mSettingsCircles6);
    binder.field("mSettingsCircles8", mSettingsCircles8);
    binder.field("mSettingsColors", mSettingsColors);
    binder.field("mSettingsColors3", mSettingsColors3);
    binder.field("mSettingsColors4", mSettingsColors4);
    binder.field("mSettingsColors5", mSettingsColors5);
    binder.field("mSettingsColors6", mSettingsColors6);
    binder.field("mSettingsColorsEasy", mSettingsColorsEasy);
    binder.field("MenuItem1", MenuItem1);
    binder.field("mSettingsHighScores", mSettingsHighScores);
    binder.field("mSettingsTScoring", mSettingsTScoring);
    binder.field("mHelp", mHelp);
    binder.field("mHelpHelp", mHelpHelp);
    binder.field("mHelpAbout", mHelpAbout);
    binder.field("Shape1", Shape1);
    binder.field("Shape2", Shape2);
// The # operator keeps the leading zero, so grid 1 with 08 pairs the name "shCircle108" with the
// member shCircle108.
#define VELMORA_CIRCLE_FIELD(grid, nn) binder.field("shCircle" #grid #nn, shCircle##grid##nn);
    VELMORA_CIRCLES(VELMORA_CIRCLE_FIELD, 1)
    VELMORA_CIRCLES(VELMORA_CIRCLE_FIELD, 2)
#undef VELMORA_CIRCLE_FIELD
    binder.field("Label1", Label1);
    binder.field("Label3", Label3);
    binder.field("laTime2", laTime2);
    binder.field("laScore2", laScore2);
    binder.field("edName1", edName1);
    binder.field("edName2", edName2);
    binder.field("edTime1", edTime1);
    binder.field("edTime2", edTime2);
    binder.field("edScore1", edScore1);
    binder.field("edScore2", edScore2);
    binder.field("Memo1", Memo1);
    binder.field("btStart", btStart);
    binder.field("tiVelmora", tiVelmora);

    binder.handler("FormCreate", &TfVelmora::FormCreate);
    binder.handler("btStartClick", &TfVelmora::btStartClick);
    binder.handler("tiVelmoraTimer", &TfVelmora::tiVelmoraTimer);
// Bound for the right grid only, since the left circles have no press handler; number 08 gives
// "shCircle208MouseDown".
#define VELMORA_CIRCLE_HANDLER(grid, nn) \
    binder.handler("shCircle" #grid #nn "MouseDown", &TfVelmora::shCircle##grid##nn##MouseDown);
    VELMORA_CIRCLES(VELMORA_CIRCLE_HANDLER, 2)
#undef VELMORA_CIRCLE_HANDLER
    binder.handler("mGameNewClick", &TfVelmora::mGameNewClick);
}

void TfVelmora::FormCreate(Object *)
{
    // Circle nn lies at row (nn - 1) / 5 + 1, column (nn - 1) % 5 + 1; 1##nn - 100
    // reads nn as decimal, where 08 and 09 alone would be octal.
#define VELMORA_CIRCLE_CELL(grid, nn) \
    shCircles##grid((1##nn - 101) / 5 + 1, (1##nn - 101) % 5 + 1) = shCircle##grid##nn;
    // For 08, 108 - 101 is 7, so the row is 7 / 5 + 1 = 2 and the column 7 % 5 + 1 = 3. Both grids
    // use the same numbering, which puts partners in equal cells, as CircleClick needs to compare
    // their colours.
    VELMORA_CIRCLES(VELMORA_CIRCLE_CELL, 1)
    VELMORA_CIRCLES(VELMORA_CIRCLE_CELL, 2)
#undef VELMORA_CIRCLE_CELL

    iPlayers = 1;
    iPlayer = 1;
    iCircles = 5;
    iColors = 4;
    // Added to the current player's time on each wrong press.
    rPenalty = 15.0;

    // The only seeding of the run: every draw of the game comes from this one sequence.
    application().random().randomize();

    // Comes last because it is handed the settings and both filled grids.
    NewGame(iPlayers, iCircles, iScore1, iScore2, shCircles1, shCircles2);
}
