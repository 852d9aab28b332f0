#include "app/programstart.h"
#include "app/startup.h"
#include "platform/desktoplook.h"
#include "platform/startup.h"
#include "ui/application.h"

void prepareVelmora(platform::Platforms accepted)
{
    platform::prepareStartup(accepted);
    Application::prepareToolkit();
}

void makeVelmora(Application &application)
{
    application.initialize();
    // Once the toolkit and its style are made, before the windows.
    platform::takeDesktopLook();
    createVelmoraWindows(application);
}
