#include "app/startup.h"
#include "platform/desktoplook.h"
#include "platform/startup.h"
#include "ui/application.h"

int main()
{
    platform::prepareStartup();
    Application::prepareToolkit();
    Application application;
    application.initialize();
    // Once the toolkit and its style are made, before the windows.
    platform::takeDesktopLook();
    createVelmoraWindows(application);
    return application.run();
}
