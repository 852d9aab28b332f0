#include "platform/screencheck.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace platform {
namespace {

// The screen a window needs: from the screen's corner to the frame's far edge
// where its stored place is taken (X11), else only the frame's own size: a
// Wayland compositor places windows itself.
QSize neededScreenSize(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return frame.size();
    const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
    return QSize(frame.right() + 1 - screen.left(), frame.bottom() + 1 - screen.top());
}

// Whether the notice was given; at most once a run.
bool checkOnce(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return false;
    const QRect available = screen->geometry();
    const QSize needed = neededScreenSize(window);
    const int neededWidth = needed.width();
    const int neededHeight = needed.height();
    if (neededWidth <= available.width() && neededHeight <= available.height())
        return false;
    std::fprintf(stderr,
                 "velmora: the window needs a screen of at least %d x %d pixels; this one is %d x %d, "
                 "so part of the window lies off-screen\n",
                 neededWidth, neededHeight, available.width(), available.height());
    std::fflush(stderr);
    return true;
}

// A window manager frames the window only after it is shown: its title bar and
// borders count once they are known, and the watch ends there.
class FrameWatch final : public QObject
{
public:
    // The window is the parent, so the watch is destroyed with it and m_window does not outlive
    // its target.
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        const bool framed = m_window->frameGeometry() != m_window->geometry();
        // The check comes first, so the event that reveals the frame is still measured with it
        // before the watch ends.
        if (checkOnce(m_window) || framed)
            deleteLater();
        return false;
    }

private:
    QWidget *m_window;
};

// The first window shown is the main window.
class FirstShow final : public QObject
{
public:
    FirstShow() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        QCoreApplication::instance()->removeEventFilter(this);
        const bool framed = window->frameGeometry() != window->geometry();
        if (!checkOnce(window) && !framed)
            new FrameWatch(window);
        deleteLater();
        return false;
    }
};

} // namespace

void noticeSmallScreen() { new FirstShow; }

} // namespace platform
