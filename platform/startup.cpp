#include "platform/startup.h"
#include "platform/screencheck.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSessionManager>
#include <QString>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

bool isSet(const char *name) { return !qEnvironmentVariableIsEmpty(name); }

// libdbus's own rule for a session without DBUS_SESSION_BUS_ADDRESS: the
// socket "bus" in the runtime folder, if it is a socket and the user's own.
bool userBusInRuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat status = {};
    const QByteArray socket = runtime + "/bus";
    return ::lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

// The handler Qt had before the guard, to which every message goes but a
// fatal one while the guard lasts; the guard stays installed after that, and
// passes everything on.
struct Guard {
    QtMessageHandler previous = nullptr;
    bool guarding = false;
};

Guard &guard()
{
    static Guard state;
    return state;
}

void endOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const Guard &state = guard();
    if (type != QtFatalMsg || !state.guarding) {
        if (state.previous)
            state.previous(type, context, message);
        return;
    }
    // Where no platform came up, what Qt said before this says why, and its
    // fatal text lists plug-ins and suggests reinstalling, which helps no
    // player. Otherwise Qt's own words, their first line.
    const QString reason = QGuiApplication::platformName().isEmpty() ? QStringLiteral("no display could be opened")
                                                                     : message.section(QLatin1Char('\n'), 0, 0);
    std::fprintf(stderr, "velmora: cannot start: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void prepareSession()
{
    // A platform the player names is Qt's to open; with none named and no
    // display either, Qt would try X11 and abort.
    if (!isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        std::fputs("velmora: cannot start: the game needs a graphical display, and none is set"
                   " (neither DISPLAY nor WAYLAND_DISPLAY)\n",
                   stderr);
        std::exit(1);
    }
    // Without a session bus libdbus would run dbus-launch for the first client
    // that asks (Qt's accessibility bridge), and that bus would outlive the game.
    if (!isSet("DBUS_SESSION_BUS_ADDRESS") && !userBusInRuntimeFolder())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    Guard &state = guard();
    if (!state.previous)
        state.previous = qInstallMessageHandler(endOnFatal);
    state.guarding = true;
}

void settleSession()
{
#ifndef QT_NO_SESSIONMANAGER
    // The game keeps nothing between runs: there is nothing to restore.
    QObject::connect(qGuiApp, &QGuiApplication::saveStateRequest, qGuiApp,
                     [](QSessionManager &manager) { manager.setRestartHint(QSessionManager::RestartNever); });
#endif
    noticeSmallScreen();
    // The main window is shown before the loop runs its first event.
    QTimer::singleShot(0, qGuiApp, [] { guard().guarding = false; });
}

} // namespace platform
