// The program's own start-up, its start-up policy included, with a reporter of
// the first frame on the main window; offscreen too.
#include "app/startup.h"
#include "bench/firstframe.h"
#include "game/fvelmora.h"
#include "platform/startup.h"
#include "ui/application.h"

#include <QApplication>
#include <QWidget>

// The main window: the top-level window named after its class.
static QWidget *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(fVelmora->className()))
            return window;
    return nullptr;
}

int main()
{
    platform::prepareStartup(platform::Platforms::DesktopAndOffscreen);
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    new FirstFrameReporter(mainWindow());
    return application.run();
}
