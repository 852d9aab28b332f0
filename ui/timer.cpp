#include "ui/timer.h"

#include <QPointer>
#include <QTimer>

// Guarded: the window owns the Qt timer and may destroy it first.
struct Timer::Guard {
    QPointer<QTimer> timer;
};

Timer::Timer(std::string name, QObject *parent)
    : m_name(std::move(name)), m_timer(std::make_unique<Guard>(Guard{new QTimer(parent)}))
{
    QTimer *timer = qtimer();
    timer->setObjectName(QString::fromStdString(m_name));
    // A coarse timer may drift by 5 %; the clock counts its ticks as tenths.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this] {
        if (onTimer)
            onTimer(this);
    });
}

Timer::~Timer() = default;

QTimer *Timer::qtimer() const { return m_timer->timer.data(); }

bool Timer::enabled() const { return qtimer()->isActive(); }

void Timer::setEnabled(bool enabled)
{
    // QTimer::start() on a running timer would restart its interval.
    if (enabled && !qtimer()->isActive())
        qtimer()->start();
    else if (!enabled)
        qtimer()->stop();
}

int Timer::interval() const { return qtimer()->interval(); }
void Timer::setInterval(int milliseconds) { qtimer()->setInterval(milliseconds); }
