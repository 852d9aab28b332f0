#include "commands/fhelp.h"
#include "commands/messages.h"
#include "game/fvelmora.h"
#include "ui/menuitem.h"

// Settings are stored at once and read where they are used; no handler here
// lays out the board, resets a counter or touches the clock.

void TfVelmora::mGameExitClick(Object *)
{
    close();
}

void TfVelmora::mSettingsPlayers1Click(Object *)
{
    mSettingsPlayers1->setChecked(true);
    mSettingsPlayers2->setChecked(false);
    iPlayers = 1;
    mSettingsTScoring->setChecked(false);
    mSettingsTScoring->setEnabled(false);
    mSettingsHighScores->setEnabled(true);
}

void TfVelmora::mSettingsPlayers2Click(Object *)
{
    mSettingsPlayers1->setChecked(false);
    mSettingsPlayers2->setChecked(true);
    iPlayers = 2;
    mSettingsHighScores->setChecked(false);
    mSettingsHighScores->setEnabled(false);
    // The time-difference mark stays as it was.
    mSettingsTScoring->setEnabled(true);
}

void TfVelmora::mSettingsCircles4Click(Object *)
{
    mSettingsCircles4->setChecked(true);
    mSettingsCircles5->setChecked(false);
    mSettingsCircles6->setChecked(false);
    mSettingsCircles8->setChecked(false);
    iCircles = 4;
}

void TfVelmora::mSettingsCircles5Click(Object *)
{
    mSettingsCircles4->setChecked(false);
    mSettingsCircles5->setChecked(true);
    mSettingsCircles6->setChecked(false);
    mSettingsCircles8->setChecked(false);
    iCircles = 5;
}

void TfVelmora::mSettingsCircles6Click(Object *)
{
    FeatureUnavailable(1);
}

void TfVelmora::mSettingsCircles8Click(Object *)
{
    FeatureUnavailable(2);
}

void TfVelmora::mSettingsColors3Click(Object *)
{
    mSettingsColors3->setChecked(true);
    mSettingsColors4->setChecked(false);
    mSettingsColors5->setChecked(false);
    mSettingsColors6->setChecked(false);
    iColors = 3;
}

void TfVelmora::mSettingsColors4Click(Object *)
{
    mSettingsColors3->setChecked(false);
    mSettingsColors4->setChecked(true);
    mSettingsColors5->setChecked(false);
    mSettingsColors6->setChecked(false);
    iColors = 4;
}

void TfVelmora::mSettingsColors5Click(Object *)
{
    mSettingsColors3->setChecked(false);
    mSettingsColors4->setChecked(false);
    mSettingsColors5->setChecked(true);
    mSettingsColors6->setChecked(false);
    iColors = 5;
}

void TfVelmora::mSettingsColors6Click(Object *)
{
    mSettingsColors3->setChecked(false);
    mSettingsColors4->setChecked(false);
    mSettingsColors5->setChecked(false);
    mSettingsColors6->setChecked(true);
    iColors = 6;
}

void TfVelmora::mSettingsColorsEasyClick(Object *)
{
    mSettingsColorsEasy->setChecked(!mSettingsColorsEasy->checked());
}

void TfVelmora::mSettingsHighScoresClick(Object *)
{
    FeatureUnavailable(0);
}

void TfVelmora::mSettingsTScoringClick(Object *)
{
    mSettingsTScoring->setChecked(!mSettingsTScoring->checked());
}

void TfVelmora::mHelpHelpClick(Object *)
{
    if (fHelp->visible())
        fHelp->hide();
    else
        fHelp->show();
}
