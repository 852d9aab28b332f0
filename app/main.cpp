#include "commands/fhelp.h"
#include "game/fvelmora.h"
#include "ui/application.h"

int main()
{
    Application::prepareToolkit();
    Application application;
    application.setRequireDerivedFormResource(true);
    application.initialize();
    application.createForm(fVelmora);
    application.createForm(fHelp);
    return application.run();
}
