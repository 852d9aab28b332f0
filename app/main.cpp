#include "app/programstart.h"
#include "ui/application.h"

int main()
{
    prepareVelmora();
    Application application;
    makeVelmora(application);
    return application.run();
}
