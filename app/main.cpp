/*
 * Runs start-up strictly in order, then returns the event loop's result as exit status.
 */
#include "app/startup.h"
#include "platform/startup.h"
#include "ui/application.h"

int main()
{
    platform::prepareStartup();
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    return application.run();
}
