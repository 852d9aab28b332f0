#include "platform/startupmessages.h"
#include "platform/busprobe.h"
#include "platform/session.h"
#include "platform/xdisplay.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// A message handler has no object to keep its state in: this is the one place,
// alive only while the program starts.
struct StartupState {
    bool active = false;
    QtMessageHandler previous = nullptr;
    bool displayMissing = false;
    // What an X server said as it refused the game.
    std::string xRefusal;
    // A platform plug-in that was found but could not start (a library missing,
    // a display connection that broke while it was set up), and Qt's first word on why.
    QString startedButFailed;
    QString platformNote;
    QStringList held;
};

StartupState &state()
{
    static StartupState startup;
    return startup;
}

// The platform plug-ins' own words for a display that is not there.
bool namesMissingDisplay(const QByteArray &category, const QString &message)
{
    return (category.startsWith("qt.qpa.xcb") && message.contains(QLatin1String("could not connect to display")))
           || message.startsWith(QLatin1String("Failed to create wl_display"));
}

// The platform plug-ins' words for a display connection that broke; Qt ends
// the program right after them (Xlib's own lines come next, on X11).
bool namesBrokenConnection(const QString &message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"))
           || message.startsWith(QLatin1String("The Wayland connection broke"))
           || message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

bool noPlatformStarted(const QString &fatal)
{
    return fatal.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

// The compositor's socket as Qt's Wayland platform finds it.
std::string waylandSocket()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (name.startsWith(QLatin1Char('/')))
        return name.toStdString();
    return (qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + name).toStdString();
}

std::string whatFailed(const QString &fatal)
{
    const StartupState &startup = state();
    // Newer Qt names no broken Wayland connection: it only finds no shell to
    // work with. A compositor that no longer answers is what broke.
    if (noPlatformStarted(fatal) && startup.startedButFailed.startsWith(QLatin1String("wayland"))
        && !waylandDisplayAnswers(waylandSocket(), std::chrono::milliseconds(1000)))
        return "cannot start: the connection to the display broke";
    if (noPlatformStarted(fatal) && !startup.startedButFailed.isEmpty())
        return "cannot start: the display platform \"" + startup.startedButFailed.toStdString()
               + "\" was found but could not start"
               + (startup.platformNote.isEmpty() ? std::string() : ": " + startup.platformNote.toStdString());
    if (noPlatformStarted(fatal))
        return "cannot start: no display platform plug-in could be loaded for \""
               + qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb")).toStdString() + "\"";
    const QString firstLine = fatal.section(QLatin1Char('\n'), 0, 0).trimmed();
    return "cannot start: " + firstLine.toStdString();
}

void startupMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    StartupState &startup = state();
    const QByteArray category(context.category ? context.category : "");
    if (type == QtFatalMsg) {
        // Only a display that no platform could open is a missing display; a
        // plug-in that failed to load, or a window that could not be made, is named as it is.
        // An X server's refusal names the failure, unless a Wayland display
        // beside it was reached and failed: that one then says what it was.
        const bool waylandFailed = startup.startedButFailed.startsWith(QLatin1String("wayland"));
        if (startup.displayMissing && noPlatformStarted(message)) {
            if (startup.xRefusal.empty())
                failNoDisplay();
            if (!waylandFailed)
                failStartup("cannot start: the X display \"" + oneLine(qgetenv("DISPLAY").toStdString())
                            + "\" refused the connection: " + oneLine(startup.xRefusal));
        }
        failStartup(whatFailed(message));
    }
    if (namesBrokenConnection(message))
        connectionBroke();
    if (namesMissingDisplay(category, message)) {
        startup.displayMissing = true;
        // An X server that refused: libxcb wrote its reason where stderr is
        // held. It names the failure if no other platform starts, and is no
        // news if one does.
        if (category.startsWith("qt.qpa.xcb")) {
            std::string reason = takeRawStderr();
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
                reason.pop_back();
            startup.xRefusal = reason;
        }
        return;
    }
    // The platform's notes on what it tried are no news to a player, unless no
    // platform starts; the runtime folder the toolkit is given on purpose is none either.
    if (category.startsWith("qt.qpa")) {
        static const QLatin1String foundButFailed("even though it was found");
        if (category == "qt.qpa.plugin" && message.contains(foundButFailed))
            startup.startedButFailed = message.section(QLatin1Char('"'), 1, 1);
        else if (startup.platformNote.isEmpty())
            startup.platformNote = message.trimmed();
        return;
    }
    if (message.startsWith(QLatin1String("QStandardPaths:")) && message.contains(QLatin1String(noRuntimeFolder)))
        return;
    startup.held << qFormatLogMessage(type, context, message);
}

// Once the window is up, the toolkit's messages go where they went before, but
// for a broken display connection, which ends the game in one line of its own.
void runningMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (namesBrokenConnection(message))
        connectionBroke();
    state().previous(type, context, message);
}

} // namespace

void beginStartupMessages()
{
    StartupState &startup = state();
    if (startup.active)
        return;
    const QtMessageHandler before = startup.previous;
    startup = StartupState();
    startup.active = true;
    startup.previous = qInstallMessageHandler(startupMessages);
    // A second start-up in one process forwards to the same handler as the first.
    if (startup.previous == runningMessages)
        startup.previous = before;
}

void endStartupMessages()
{
    StartupState &startup = state();
    if (!startup.active)
        return;
    qInstallMessageHandler(runningMessages);
    startup.active = false;
    for (const QString &line : std::as_const(startup.held))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    startup.held.clear();
}

void failStartup(const std::string &what)
{
    // The one line goes where stderr is the program's own, not where it is held.
    takeRawStderr();
    std::fprintf(stderr, "velmora: %s\n", what.c_str());
    std::fflush(stderr);
    // No exit handlers: the toolkit may be half built, and its teardown is no business of a failed start.
    std::_Exit(1);
}

void failNoDisplay() { failStartup("needs a graphical display (X11 or Wayland), and none could be opened"); }

void connectionBroke()
{
    if (state().active)
        failStartup("cannot start: the connection to the display broke");
    std::fprintf(stderr, "velmora: the connection to the display broke\n");
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace platform
