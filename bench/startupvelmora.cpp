// The program's own start-up, as its entry point runs it, with a reporter of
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
    platform::prepareSession();
    Application::prepareToolkit();
    Application application;
    createVelmoraWindows(application);
    platform::settleSession();
    new FirstFrameReporter(mainWindow());
    return application.run();
}
