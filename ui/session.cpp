#include "ui/session.h"
#include "ui/busprobe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

namespace session {
namespace {

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The text of a STRING property of the X root window of the display's screen, or "".
std::string rootWindowText(xcb_connection_t *connection, const char *name)
{
    int screenNumber = 0;
    char *host = nullptr;
    int displayNumber = 0;
    if (xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber))
        std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return {};
    const xcb_window_t root = screens.data->root;

    // Only if the atom exists: asking for a new one would change the server's state for nothing.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!atom)
        return {};
    const xcb_atom_t property = atom->atom;
    std::free(atom);
    if (property == XCB_ATOM_NONE)
        return {};
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_STRING, 0, 1024), nullptr);
    std::string text;
    if (reply && reply->type == XCB_ATOM_STRING && reply->format == 8)
        text.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                    std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

// Qt 6.4's bridge misses the switch-on that a given AT_SPI_BUS_ADDRESS causes:
// its connection announces it while being constructed, before the bridge
// listens. Once the event loop runs (the windows made, the bridge with them),
// the bridge is told what it missed. From Qt 6.8 on the bridge hears it itself.
void activateGivenAccessibilityBus()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS") || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
            QPlatformAccessibility *accessibility = integration ? integration->accessibility() : nullptr;
            auto *bridge = dynamic_cast<QObject *>(accessibility);
            if (bridge && !accessibility->isActive())
                QMetaObject::invokeMethod(bridge, "enabledChanged", Q_ARG(bool, true));
        },
        Qt::QueuedConnection);
#endif
}

// The buses the session names, asked whether they answer while the toolkit
// starts; their answers are taken before anything connects to them.
// All of them, the root window's too, share one deadline from the start, so
// that start-up waits for silent buses once, not once for each.
struct PendingProbes {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + busPatience;
    std::future<BusProbe> sessionBus;
    std::future<BusProbe> accessibilityBus;
};

// Like the held messages, this lives only through start-up, where no object
// of the program exists yet to keep it.
PendingProbes &pendingProbes()
{
    static PendingProbes pending;
    return pending;
}

// at-spi2's bus launcher writes the accessibility bus's address on the root
// window, where any client may write another. Qt reads it there itself beside a
// session bus, unfiltered, and not at all without one; so the game reads it
// first and hands it over as AT_SPI_BUS_ADDRESS, which Qt takes before anything
// else, if it is local and answers in time. Otherwise, beside a session bus,
// Qt is given "no bus" for it. This runs inside the application object's
// construction, once the display connection exists and before any window asks
// for the accessibility bridge.
void adoptAdvertisedAccessibilityBus()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    const std::string advertised = rootWindowText(x11->connection(), "AT_SPI_BUS");
    if (advertised.empty())
        return;
    const BusProbe probe =
        probeBus(localBusAddresses(advertised), pendingProbes().deadline, variable("XDG_RUNTIME_DIR"));
    if (probe.answer == BusAnswer::Answered)
        qputenv("AT_SPI_BUS_ADDRESS", QByteArray::fromStdString(probe.entry));
    else if (qgetenv("DBUS_SESSION_BUS_ADDRESS") != noBus)
        qputenv("AT_SPI_BUS_ADDRESS", noBus);
}

// The runtime folder is read here, in the main thread, which alone changes the environment.
std::future<BusProbe> startProbe(const std::string &addresses, AskForAccessibilityBus ask = AskForAccessibilityBus::No)
{
    if (addresses.empty() || addresses == noBus)
        return {};
    return std::async(std::launch::async, probeBus, addresses, pendingProbes().deadline, variable("XDG_RUNTIME_DIR"),
                      ask);
}

// A bus that answered is named by the entry that did; one that took the
// connection and kept silent is no bus. One that refused is left for libdbus
// to refuse again, at once.
BusProbe takeProbe(std::future<BusProbe> &pending, const char *name, bool unsetWhenSilent)
{
    if (!pending.valid())
        return {};
    BusProbe probe = pending.get();
    if (probe.answer == BusAnswer::Answered)
        qputenv(name, QByteArray::fromStdString(probe.entry));
    else if (probe.answer == BusAnswer::Silent && unsetWhenSilent)
        qunsetenv(name);
    else if (probe.answer == BusAnswer::Silent)
        qputenv(name, noBus);
    return probe;
}

// Inside the application object's construction, before any window (and with
// it the accessibility bridge) is made: the probed buses are settled, then an
// accessibility bus that the session does not name is looked for on the root window.
void settleBuses()
{
    PendingProbes &pending = pendingProbes();
    const BusProbe sessionBus = takeProbe(pending.sessionBus, "DBUS_SESSION_BUS_ADDRESS", false);
    takeProbe(pending.accessibilityBus, "AT_SPI_BUS_ADDRESS", true);
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        adoptAdvertisedAccessibilityBus();
    // Where the root window names none (Wayland), Qt would ask at-spi2 on the
    // session bus itself and connect to whatever it is told, unprobed; the
    // probe asked already, and what it was told is taken as any other bus.
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS") && !sessionBus.accessibilityBus.empty()) {
        const BusProbe handedOut =
            probeBus(localBusAddresses(sessionBus.accessibilityBus), pending.deadline, variable("XDG_RUNTIME_DIR"));
        qputenv("AT_SPI_BUS_ADDRESS", handedOut.answer == BusAnswer::Answered
                                          ? QByteArray::fromStdString(handedOut.entry)
                                          : QByteArray(noBus));
    }
    if (qgetenv("AT_SPI_BUS_ADDRESS") != noBus)
        activateGivenAccessibilityBus();
}

// A runtime folder as Qt accepts it without changing anything: an absolute path
// to a real folder (not a link) of the user's own, open to nobody else.
bool usableRuntimeFolder(const std::string &path)
{
    struct stat status = {};
    return !path.empty() && path[0] == '/' && ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0700;
}

// The temp folder as the session gave it, while the toolkit starts with none.
struct TempFolder {
    bool replaced = false;
    bool wasSet = false;
    std::string value;
};

TempFolder &givenTempFolder()
{
    static TempFolder given;
    return given;
}

// Once the toolkit has looked for its runtime folder, the temp folder is the
// session's again, for whatever else (a test) uses it.
void restoreTempFolder()
{
    TempFolder &given = givenTempFolder();
    if (!given.replaced)
        return;
    given.replaced = false;
    if (given.wasSet)
        qputenv("TMPDIR", QByteArray::fromStdString(given.value));
    else
        qunsetenv("TMPDIR");
}

// Keeps only the local entries of an address variable; unsets it when none is left.
void keepLocalAddresses(const char *name)
{
    const std::string given = variable(name);
    if (given.empty())
        return;
    const std::string local = localBusAddresses(given);
    if (local.empty())
        qunsetenv(name);
    else if (local != given)
        qputenv(name, QByteArray::fromStdString(local));
}

} // namespace

std::vector<std::string> listEntries(const std::string &list)
{
    std::vector<std::string> entries;
    std::string::size_type from = 0;
    while (from <= list.size()) {
        std::string::size_type end = list.find(';', from);
        if (end == std::string::npos)
            end = list.size();
        if (end > from)
            entries.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return entries;
}

bool acceptsPlatforms(const std::string &value, Platforms accepted)
{
    bool named = false;
    for (const std::string &entry : listEntries(value)) {
        const std::string name = entry.substr(0, entry.find(':'));
        const bool desktop = name == "xcb" || name == "wayland" || name == "wayland-egl";
        const bool offscreen = name == "offscreen" && accepted == Platforms::DesktopAndOffscreen;
        if (!desktop && !offscreen)
            return false;
        named = true;
    }
    return named;
}

std::string localBusAddresses(const std::string &addresses)
{
    std::string local;
    for (const std::string &entry : listEntries(addresses)) {
        if (entry.compare(0, 5, "unix:") != 0)
            continue;
        if (!local.empty())
            local += ';';
        local += entry;
    }
    return local;
}

std::string sessionBusAddress()
{
    std::string given = variable("DBUS_SESSION_BUS_ADDRESS");
    if (!given.empty())
        return given;
    // libdbus takes this socket only when it is a socket and the user's own.
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    if (runtime.empty())
        return {};
    const std::string path = runtime + "/bus";
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::getuid())
        return {};
    return "unix:path=" + path;
}

void prepareSession()
{
    // Where no session bus exists, libdbus would run dbus-launch, which starts a
    // bus that outlives the game and saves its address in the home folder.
    // A bus found in the runtime folder is named outright: the runtime folder
    // may be pointed elsewhere below, and libdbus must not fall back to dbus-launch.
    const std::string busAddress = localBusAddresses(sessionBusAddress());
    const bool sessionBus = !busAddress.empty();
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus ? QByteArray::fromStdString(busAddress) : QByteArray(noBus));
    keepLocalAddresses("AT_SPI_BUS_ADDRESS");

    // The desktop's session manager would record how to start the game again
    // at the next login, and its socket is none of the game's business.
    qunsetenv("SESSION_MANAGER");

    // Qt looks into the runtime folder at start-up (for a Flatpak's marker
    // file). Where the session has no usable one, Qt would make one in the temp
    // folder; both are pointed where no folder can ever be made. The compositor's
    // socket, named relative to that folder, is named outright first; with no
    // folder to name it by, there is no Wayland display to reach.
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    if (!usableRuntimeFolder(runtime)) {
        const std::string wayland = variable("WAYLAND_DISPLAY");
        if (!wayland.empty() && wayland[0] != '/') {
            if (!runtime.empty() && runtime[0] == '/')
                qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(runtime + "/" + wayland));
            else
                qunsetenv("WAYLAND_DISPLAY");
        }
        qputenv("XDG_RUNTIME_DIR", noRuntimeFolder);
        TempFolder &given = givenTempFolder();
        if (!given.replaced)
            given = {true, qEnvironmentVariableIsSet("TMPDIR"), variable("TMPDIR")};
        qputenv("TMPDIR", noRuntimeFolder);
        qAddPreRoutine(restoreTempFolder);
    }

    // Generic plug-ins read input devices or listen on the network (tuiotouch).
    qunsetenv("QT_QPA_GENERIC_PLUGINS");

    // The desktop's theme plug-ins bring toolkits of their own: GTK's, chosen for
    // GNOME, Xfce, MATE, Cinnamon, Unity and LXDE, starts its own accessibility
    // bridge on whatever bus the root window names and loads the modules that
    // the settings owner lists. Qt's own theme is taken instead: with desktop
    // settings off, Qt names no theme of the desktop's, and "generic", asked for
    // first, is built in on every release (no plug-in has that name).
    QGuiApplication::setDesktopSettingsAware(false);
    qputenv("QT_QPA_PLATFORMTHEME", "generic");
    qunsetenv("SNAP");
    // Newer Qt asks the desktop portal about itself as its platform starts, on
    // the session bus and before the probes below are taken; the bus would
    // start the portal's daemon for it. The game needs none of the portal.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");

    // Asked now, in threads, answered before the toolkit's first connection.
    PendingProbes &pending = pendingProbes();
    pending.deadline = std::chrono::steady_clock::now() + busPatience;
    pending.sessionBus = startProbe(variable("DBUS_SESSION_BUS_ADDRESS"), AskForAccessibilityBus::Yes);
    pending.accessibilityBus = startProbe(variable("AT_SPI_BUS_ADDRESS"));
    qAddPreRoutine(settleBuses);
}

std::string xServerRefusal()
{
    // libxcb writes the server's reason for a refusal straight to stderr: it is
    // caught here and named in the program's one line instead.
    int reasonPipe[2];
    if (::pipe2(reasonPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return {};
    std::fflush(stderr);
    const int savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderr < 0) {
        ::close(reasonPipe[0]);
        ::close(reasonPipe[1]);
        return {};
    }
    ::dup2(reasonPipe[1], STDERR_FILENO);
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    ::close(reasonPipe[1]);
    const bool refused = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    std::string reason;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(reasonPipe[0], buffer, sizeof buffer)) > 0)
        reason.append(buffer, std::size_t(n));
    ::close(reasonPipe[0]);
    if (!refused)
        return {};
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

} // namespace session
