#pragma once

#include <QObject>

class QWidget;

// Watches a top-level window for its first paint. Once that frame is done
// (the event loop is back), prints "frame <monotonic ns> <VmRSS kB> <VmHWM kB>"
// on stdout and ends the process at once: the start-up driver reads the line,
// and the teardown is no part of a start-up.
class FirstFrameReporter final : public QObject
{
public:
    explicit FirstFrameReporter(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_seen = false;
};
