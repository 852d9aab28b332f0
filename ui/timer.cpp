#include "ui/timer.h"

#include <QTimer>

Timer::Timer(std::string name, QObject *parent)
    : m_name(std::move(name)), m_timer(new QTimer(parent))
{
    m_timer->setObjectName(QString::fromStdString(m_name));
    // A coarse timer may drift by 5 %; the clock counts its ticks as tenths.
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        if (onTimer)
            onTimer(this);
    });
}

bool Timer::enabled() const { return m_timer->isActive(); }

void Timer::setEnabled(bool enabled)
{
    // QTimer::start() on a running timer would restart its interval.
    if (enabled && !m_timer->isActive())
        m_timer->start();
    else if (!enabled)
        m_timer->stop();
}

int Timer::interval() const { return m_timer->interval(); }
void Timer::setInterval(int milliseconds) { m_timer->setInterval(milliseconds); }
