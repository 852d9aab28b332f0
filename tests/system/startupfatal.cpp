// The program's own start-up, then a warning and a fatal message from the
// toolkit before the main window is shown, as one while a window is made would
// be ("Cannot create window: no screens available"). The warning must pass on
// as Qt gives it, and the fatal one end the program in one line naming it, exit 1.
#include "app/startup.h"
#include "platform/startup.h"
#include "ui/application.h"

#include <QtGlobal>

int main()
{
    platform::prepareSession();
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    platform::settleSession();
    qWarning("velmora-test: a warning before it");
    qFatal("Cannot create window: no screens available");
}
