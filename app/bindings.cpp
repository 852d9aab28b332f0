#include "game/fvelmora.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/mainmenu.h"
#include "ui/memo.h"
#include "ui/menuitem.h"
#include "ui/shape.h"
#include "ui/timer.h"

// The main window's fields and handlers for its stored description. Bound here,
// above both rooms: the game's handlers live in game/, the menu commands in
// commands/, and the game needs nothing from the commands.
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
#define VELMORA_CIRCLE_HANDLER(grid, nn) \
    binder.handler("shCircle" #grid #nn "MouseDown", &TfVelmora::shCircle##grid##nn##MouseDown);
    VELMORA_CIRCLES(VELMORA_CIRCLE_HANDLER, 2)
#undef VELMORA_CIRCLE_HANDLER
    binder.handler("mGameNewClick", &TfVelmora::mGameNewClick);

    binder.handler("mGameExitClick", &TfVelmora::mGameExitClick);
    binder.handler("mSettingsPlayers1Click", &TfVelmora::mSettingsPlayers1Click);
    binder.handler("mSettingsPlayers2Click", &TfVelmora::mSettingsPlayers2Click);
    binder.handler("mSettingsCircles4Click", &TfVelmora::mSettingsCircles4Click);
    binder.handler("mSettingsCircles5Click", &TfVelmora::mSettingsCircles5Click);
    binder.handler("mSettingsCircles6Click", &TfVelmora::mSettingsCircles6Click);
    binder.handler("mSettingsCircles8Click", &TfVelmora::mSettingsCircles8Click);
    binder.handler("mSettingsColors3Click", &TfVelmora::mSettingsColors3Click);
    binder.handler("mSettingsColors4Click", &TfVelmora::mSettingsColors4Click);
    binder.handler("mSettingsColors5Click", &TfVelmora::mSettingsColors5Click);
    binder.handler("mSettingsColors6Click", &TfVelmora::mSettingsColors6Click);
    binder.handler("mSettingsColorsEasyClick", &TfVelmora::mSettingsColorsEasyClick);
    binder.handler("mSettingsHighScoresClick", &TfVelmora::mSettingsHighScoresClick);
    binder.handler("mSettingsTScoringClick", &TfVelmora::mSettingsTScoringClick);
    binder.handler("mHelpHelpClick", &TfVelmora::mHelpHelpClick);
    binder.handler("mHelpAboutClick", &TfVelmora::mHelpAboutClick);
}
