// The program's own start-up, with a reporter of the first frame on the main window.
#include "app/startup.h"
#include "bench/firstframe.h"
#include "game/fvelmora.h"
#include "ui/application.h"
#include "ui/qtaccess.h"

int main()
{
    Application::prepareToolkit(session::Platforms::DesktopAndOffscreen);
    Application application;
    createVelmoraWindows(application);
    new FirstFrameReporter(QtAccess::window(*fVelmora));
    return application.run();
}
