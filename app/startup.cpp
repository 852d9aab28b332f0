/*
 * Registers the menu handlers before creating either window.
 */
#include "app/startup.h"
#include "app/bindings.h"
#include "commands/fhelp.h"
#include "game/fvelmora.h"
#include "ui/application.h"

void createVelmoraWindows(Application &application)
{
    application.setRequireDerivedFormResource(true);
    // On the makeVelmora path this is the second call to initialize.
    application.initialize();
    application.addHandlers(declareMenuCommands);
    application.createForm(fVelmora);
    application.createForm(fHelp);
}
