#pragma once

#include "ui/types.h"

#include <memory>
#include <string>

class QObject;
class QTimer;

// Ticks every interval while it is on. Switching on a timer that is on changes
// nothing; off and on again starts a fresh interval.
class Timer : public Object
{
public:
    Timer(std::string name, QObject *parent);
    ~Timer() override;

    const std::string &name() const { return m_name; }
    bool enabled() const;
    void setEnabled(bool enabled);
    int interval() const;
    void setInterval(int milliseconds);

    NotifyEvent onTimer;

private:
    struct Guard;
    QTimer *qtimer() const;

    std::string m_name;
    std::unique_ptr<Guard> m_timer;
};
