// The program's own start-up, then a fatal message from the toolkit before the
// main window is shown, as one while a window is made would be ("Cannot create
// window: no screens available"). It must end in one line naming it, exit 1.
#include "app/programstart.h"
#include "ui/application.h"

#include <QtGlobal>

int main()
{
    prepareVelmora();
    Application application;
    makeVelmora(application);
    qFatal("Cannot create window: no screens available");
}
