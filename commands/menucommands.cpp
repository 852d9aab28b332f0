#include "commands/fhelp.h"
#include "commands/messages.h"
#include "game/fvelmora.h"
#include "ui/menuitem.h"

#include <array>
#include <cstddef>

// Settings are stored at once and read where they are used; no handler here
// lays out the board, resets a counter or touches the clock.

// The groups of mutually exclusive settings, each in menu order.
static std::array<MenuItem *, 2> playersGroup(const TfVelmora &f) { return {f.mSettingsPlayers1, f.mSettingsPlayers2}; }
static std::array<MenuItem *, 4> circlesGroup(const TfVelmora &f)
{
    return {f.mSettingsCircles4, f.mSettingsCircles5, f.mSettingsCircles6, f.mSettingsCircles8};
}
static std::array<MenuItem *, 4> colorsGroup(const TfVelmora &f)
{
    return {f.mSettingsColors3, f.mSettingsColors4, f.mSettingsColors5, f.mSettingsColors6};
}

// Exactly the chosen entry of a group is marked; the marks are written in the group's order.
template <std::size_t N>
static void markOnly(const std::array<MenuItem *, N> &group, const MenuItem *chosen)
{
    for (MenuItem *item : group)
        item->setChecked(item == chosen);
}

void TfVelmora::mGameExitClick(Object *) { close(); }

void TfVelmora::mSettingsPlayers1Click(Object *)
{
    markOnly(playersGroup(*this), mSettingsPlayers1);
    iPlayers = 1;
    mSettingsTScoring->setChecked(false);
    mSettingsTScoring->setEnabled(false);
    mSettingsHighScores->setEnabled(true);
}

void TfVelmora::mSettingsPlayers2Click(Object *)
{
    markOnly(playersGroup(*this), mSettingsPlayers2);
    iPlayers = 2;
    mSettingsHighScores->setChecked(false);
    mSettingsHighScores->setEnabled(false);
    // The time-difference mark stays as it was.
    mSettingsTScoring->setEnabled(true);
}

void TfVelmora::mSettingsCircles4Click(Object *)
{
    markOnly(circlesGroup(*this), mSettingsCircles4);
    iCircles = 4;
}

void TfVelmora::mSettingsCircles5Click(Object *)
{
    markOnly(circlesGroup(*this), mSettingsCircles5);
    iCircles = 5;
}

void TfVelmora::mSettingsCircles6Click(Object *) { FeatureUnavailable(1); }

void TfVelmora::mSettingsCircles8Click(Object *) { FeatureUnavailable(2); }

void TfVelmora::mSettingsColors3Click(Object *)
{
    markOnly(colorsGroup(*this), mSettingsColors3);
    iColors = 3;
}

void TfVelmora::mSettingsColors4Click(Object *)
{
    markOnly(colorsGroup(*this), mSettingsColors4);
    iColors = 4;
}

void TfVelmora::mSettingsColors5Click(Object *)
{
    markOnly(colorsGroup(*this), mSettingsColors5);
    iColors = 5;
}

void TfVelmora::mSettingsColors6Click(Object *)
{
    markOnly(colorsGroup(*this), mSettingsColors6);
    iColors = 6;
}

void TfVelmora::mSettingsColorsEasyClick(Object *) { mSettingsColorsEasy->setChecked(!mSettingsColorsEasy->checked()); }

void TfVelmora::mSettingsHighScoresClick(Object *) { FeatureUnavailable(0); }

void TfVelmora::mSettingsTScoringClick(Object *) { mSettingsTScoring->setChecked(!mSettingsTScoring->checked()); }

void TfVelmora::mHelpHelpClick(Object *)
{
    if (fHelp->visible())
        fHelp->hide();
    else
        fHelp->show();
}
