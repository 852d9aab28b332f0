#pragma once

#include "ui/control.h"

#include <string>

#include <QPointer>
#include <QTimer>

// Ticks every interval while it is on. Switching on a timer that is on changes
// nothing; off and on again starts a fresh interval.
class Timer : public Object
{
public:
    Timer(std::string name, QObject *parent);

    const std::string &name() const { return m_name; }
    bool enabled() const;
    void setEnabled(bool enabled);
    int interval() const;
    void setInterval(int milliseconds);

    NotifyEvent onTimer;

    QTimer *qtimer() const { return m_timer.data(); }

private:
    std::string m_name;
    QPointer<QTimer> m_timer;
};
