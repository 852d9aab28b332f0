// The program's own start-up, step for step as app/main.cpp, with a reporter
// of the first frame on the main window.
#include "bench/firstframe.h"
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
    new FirstFrameReporter(fVelmora->window());
    return application.run();
}
