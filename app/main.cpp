/*
 * Prepares session and toolkit before constructing the application, creates its windows, then
 * returns run()'s exit code.
 */
#include "app/startup.h"
#include "platform/startup.h"
#include "ui/application.h"

int main()
{
    platform::prepareSession();
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    platform::settleSession();
    return application.run();
}
