#include "app/startup.h"
#include "ui/application.h"

int main()
{
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    return application.run();
}
