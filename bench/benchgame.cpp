#include "bench/benchgame.h"
#include "app/startup.h"
#include "commands/fhelp.h"
#include "game/fvelmora.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// The main window: the top-level window named after its class.
static QWidget *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(fVelmora->className()))
            return window;
    return nullptr;
}

BenchGame::BenchGame()
{
    createVelmoraWindows(m_application);
    fVelmora->show();
    if (!QTest::qWaitForWindowExposed(mainWindow())) {
        std::fputs("the main window was never exposed\n", stderr);
        std::exit(1);
    }
    settle();
}

BenchGame::~BenchGame()
{
    fVelmora = nullptr;
    fHelp = nullptr;
}

EventCounter::EventCounter() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject *, QEvent *event)
{
    ++all;
    if (event->type() == QEvent::Timer)
        ++timers;
    else if (event->type() == QEvent::Paint)
        ++paints;
    return false;
}

void settle()
{
    // A repaint is a posted update request; a second pass takes what the first one posted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
