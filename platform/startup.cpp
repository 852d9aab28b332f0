#include "platform/startup.h"
#include "platform/screencheck.h"
#include "platform/startupmessages.h"
#include "platform/xdisplay.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

bool hasVariable(const char *name) { return !qEnvironmentVariableIsEmpty(name); }

// A desktop game shows its window on the desktop: not as a VNC server, nor on
// a framebuffer console, nor invisibly.
void choosePlatform(Platforms accepted)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) {
        if (!acceptsPlatforms(platform.toStdString(), accepted))
            failStartup("cannot start: the display platform \"" + oneLine(platform.toStdString())
                        + "\" is not one the game runs on (xcb or wayland)");
        return;
    }
    const bool x11 = hasVariable("DISPLAY");
    const bool wayland = hasVariable("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        failNoDisplay();
    // Wayland does not let a window choose its place; X11 (XWayland) does.
    if (x11 && wayland)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    else if (wayland)
        qputenv("QT_QPA_PLATFORM", "wayland");
    else
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// An X server that refuses the game (a wrong XAUTHORITY, another user's
// display) is named in one line; where Wayland is there too, it is taken instead.
void checkXServer()
{
    const std::vector<std::string> platforms = listEntries(qgetenv("QT_QPA_PLATFORM").toStdString());
    const auto isX11 = [](const std::string &entry) { return entry.substr(0, entry.find(':')) == "xcb"; };
    if (std::none_of(platforms.cbegin(), platforms.cend(), isX11) || !hasVariable("DISPLAY"))
        return;
    catchBrokenXConnections();
    const std::string refusal = xServerRefusal();
    if (refusal.empty())
        return;
    QList<QByteArray> others;
    for (const std::string &entry : platforms)
        if (!isX11(entry))
            others << QByteArray::fromStdString(entry);
    if (!others.isEmpty() && hasVariable("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", others.join(';'));
        return;
    }
    failStartup("cannot start: the X display \"" + oneLine(qgetenv("DISPLAY").toStdString())
                + "\" refused the connection: " + oneLine(refusal));
}

// The first window shown is the main window: from then on the toolkit's
// messages go out as they come, and a screen too small for it is named.
class FirstShow final : public QObject
{
public:
    FirstShow() : QObject(QCoreApplication::instance()) { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        endStartupMessages();
        reportScreenTooSmall(window);
        deleteLater();
        return false;
    }
};

void watchFirstShow() { new FirstShow; }

} // namespace

void prepareStartup(Platforms accepted)
{
    beginStartupMessages();
    prepareEnvironment();
    choosePlatform(accepted);
    checkXServer();
    probeBuses();
    qAddPreRoutine(watchFirstShow);
}

} // namespace platform
