#include "bench/firstframe.h"
#include "bench/benchsupport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

FirstFrameReporter::FirstFrameReporter(QWidget *window) : QObject(window) { window->installEventFilter(this); }

bool FirstFrameReporter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_seen) {
        m_seen = true;
        // The window's own paint comes first; its children and the flush to the
        // screen follow in the same pass, before the loop runs this.
        QTimer::singleShot(0, [] {
            const std::int64_t now = bench::monotonicNs();
            std::printf("frame %lld %ld %ld\n", static_cast<long long>(now), bench::statusKb("VmRSS"),
                        bench::statusKb("VmHWM"));
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    return false;
}
