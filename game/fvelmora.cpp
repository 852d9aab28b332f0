#include "game/fvelmora.h"
#include "game/newgame.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menuitem.h"
#include "ui/shape.h"
#include "ui/timer.h"

TfVelmora *fVelmora = nullptr;

#define VELMORA_STR(x) #x
#define VELMORA_NAME(x) VELMORA_STR(x)

void TfVelmora::declare(FormBinder &binder)
{
#define FIELD(name) binder.field(#name, name);
    FIELD(mGame) FIELD(mGameNew) FIELD(mGameExit)
    FIELD(mSettings) FIELD(mSettingsPlayers) FIELD(mSettingsPlayers1) FIELD(mSettingsPlayers2)
    FIELD(mSettingsCircles) FIELD(mSettingsCircles4) FIELD(mSettingsCircles5)
    FIELD(mSettingsCircles6) FIELD(mSettingsCircles8)
    FIELD(mSettingsColors) FIELD(mSettingsColors3) FIELD(mSettingsColors4)
    FIELD(mSettingsColors5) FIELD(mSettingsColors6) FIELD(mSettingsColorsEasy)
    FIELD(MenuItem1) FIELD(mSettingsHighScores) FIELD(mSettingsTScoring)
    FIELD(mHelp) FIELD(mHelpHelp) FIELD(mHelpAbout)
    FIELD(Shape1) FIELD(Shape2)
    FIELD(Label1) FIELD(Label3) FIELD(laTime2) FIELD(laScore2)
    FIELD(edName1) FIELD(edName2) FIELD(edTime1) FIELD(edTime2) FIELD(edScore1) FIELD(edScore2)
    FIELD(Memo1) FIELD(btStart) FIELD(tiVelmora)
#undef FIELD
#define CIRCLE_FIELD(grid, nn) binder.field(VELMORA_NAME(shCircle##grid##nn), shCircle##grid##nn);
    VELMORA_CIRCLES(CIRCLE_FIELD, 1)
    VELMORA_CIRCLES(CIRCLE_FIELD, 2)
#undef CIRCLE_FIELD

#define NOTIFY(name) binder.handler(#name, NotifyEvent([this](Object *s) { name(s); }));
    NOTIFY(FormCreate) NOTIFY(btStartClick) NOTIFY(tiVelmoraTimer)
    NOTIFY(mGameNewClick) NOTIFY(mGameExitClick)
    NOTIFY(mSettingsPlayers1Click) NOTIFY(mSettingsPlayers2Click)
    NOTIFY(mSettingsCircles4Click) NOTIFY(mSettingsCircles5Click)
    NOTIFY(mSettingsCircles6Click) NOTIFY(mSettingsCircles8Click)
    NOTIFY(mSettingsColors3Click) NOTIFY(mSettingsColors4Click)
    NOTIFY(mSettingsColors5Click) NOTIFY(mSettingsColors6Click)
    NOTIFY(mSettingsColorsEasyClick) NOTIFY(mSettingsHighScoresClick) NOTIFY(mSettingsTScoringClick)
    NOTIFY(mHelpHelpClick) NOTIFY(mHelpAboutClick)
#undef NOTIFY
#define MOUSE(grid, nn)                                                                         \
    binder.handler(VELMORA_NAME(shCircle##grid##nn##MouseDown),                               \
                   MouseEvent([this](Object *s, MouseButton b, unsigned shift, int x, int y) { \
                       shCircle##grid##nn##MouseDown(s, b, shift, x, y);                       \
                   }));
    VELMORA_CIRCLES(MOUSE, 2)
#undef MOUSE
}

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
