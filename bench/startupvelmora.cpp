// The program's own start-up, with a reporter of the first frame on the main window.
#include "app/startup.h"
#include "bench/firstframe.h"
#include "game/fvelmora.h"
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
    Application::prepareToolkit(session::Platforms::DesktopAndOffscreen);
    Application application;
    createVelmoraWindows(application);
    new FirstFrameReporter(mainWindow());
    return application.run();
}
