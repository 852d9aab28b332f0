/*
 * Pairs the text names of menu handlers with the TfVelmora methods that serve them.
 * createVelmoraWindows passes this function to Application::addHandlers before it creates a
 * window, and the binder takes the pairs when the function is called. The window parameter stays
 * unnamed because pointers to members need no instance here. A misspelt method fails to build but
 * a misspelt string does not, so the two must be changed together.
 */
#include "app/bindings.h"
#include "game/fvelmora.h"

// The menu commands are methods of the main window that commands/ defines; the
// game cannot name them, so the program, which sees both rooms, binds them.
void declareMenuCommands(TfVelmora &, FormBinder &binder)
{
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
