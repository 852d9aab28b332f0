#pragma once

#include "ui/application.h"

#include <QObject>

class QEvent;

// The program's two windows, created as start-up creates them, the main one
// shown and drawn once, for the benchmarks that run inside one process.
class BenchGame
{
public:
    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame &) = delete;
    BenchGame &operator=(const BenchGame &) = delete;

private:
    // The toolkit is prepared before the application object builds it.
    struct Prepared {
        Prepared() { Application::prepareToolkit(); }
    } m_prepared;
    Application m_application;
};

// Counts what the event loop delivers in the main thread, by kind.
class EventCounter final : public QObject
{
public:
    EventCounter();
    long timers = 0;
    long paints = 0;
    long all = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Delivers every pending event, the repaints they ask for included.
void settle();
