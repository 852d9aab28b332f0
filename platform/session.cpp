#include "platform/session.h"
#include "platform/accessibilityswitch.h"
#include "platform/busprobe.h"
#include "platform/xdisplay.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <future>

namespace platform {
namespace {

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

void setVariable(const char *name, const std::string &value) { qputenv(name, QByteArray::fromStdString(value)); }

// A variable the toolkit starts without, and the session's value for it.
struct Hidden {
    const char *name;
    bool wasSet = false;
    std::string value;
};

// Like the probes below, this lives only through start-up, where no object of
// the program exists yet to keep it.
std::vector<Hidden> &hiddenVariables()
{
    static std::vector<Hidden> hidden;
    return hidden;
}

void hideVariable(const char *name, const char *standIn)
{
    auto &hidden = hiddenVariables();
    bool known = false;
    for (const Hidden &entry : hidden)
        known = known || std::string(entry.name) == name;
    if (!known)
        hidden.push_back({name, qEnvironmentVariableIsSet(name), variable(name)});
    qputenv(name, standIn);
}

// The buses the session names, asked in threads while the toolkit starts.
// All of them, the root window's too, share one deadline from the start, so
// that start-up waits for silent buses once, not once for each.
struct PendingProbes {
    Clock::time_point deadline = Clock::now() + busPatience;
    std::future<BusProbe> sessionBus;
    std::future<BusProbe> accessibilityBus;
};

PendingProbes &pendingProbes()
{
    static PendingProbes pending;
    return pending;
}

BusProbe take(std::future<BusProbe> &pending) { return pending.valid() ? pending.get() : BusProbe(); }

// The entry of the addresses whose bus answers in time; empty for none.
std::string answering(const std::string &addresses, Clock::time_point deadline)
{
    return addresses.empty() ? std::string() : probeBus(addresses, deadline).address;
}

// The X root window's AT_SPI_BUS, where the toolkit's display is an X server.
std::string advertisedAccessibilityBus()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() ? rootWindowText(x11->connection(), "AT_SPI_BUS") : std::string();
}

// The toolkit is given exactly the entry that answered, or "no bus": a bus
// that failed its probe is never left for a second connect. So it never looks
// for an accessibility bus itself either (on X11 it would read the root
// window, which any client may write, again and unfiltered). at-spi2 names its
// bus on the session bus and on the root window; the session bus's answer,
// from a bus of the user's own, goes first, and the root window is read only
// where that gives none (no session bus: a program run as another user, ssh -X).
// This runs inside the application object's construction, once the display
// connection exists and before any window asks for the accessibility bridge.
void settleBuses()
{
    restoreEnvironment();
    PendingProbes &pending = pendingProbes();
    BusProbe session = take(pending.sessionBus);
    setVariable("DBUS_SESSION_BUS_ADDRESS", session.address.empty() ? noBus : session.address);
    std::string accessibility = take(pending.accessibilityBus).address;
    if (accessibility.empty())
        accessibility = answering(session.accessibilityBus, pending.deadline);
    if (accessibility.empty())
        accessibility = answering(advertisedAccessibilityBus(), pending.deadline);
    setVariable("AT_SPI_BUS_ADDRESS", accessibility.empty() ? noBus : accessibility);
    if (!accessibility.empty())
        switchAccessibilityOnWhenAsked(session.status, std::move(session.connection));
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
        setVariable(name, local);
}

// qt6ct named as the theme, and its plug-in there to be loaded: were it missing,
// Qt would go on to the desktop's own theme, GTK's on GNOME.
bool playersThemeTaken()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORMTHEME").section(QLatin1Char(':'), 0, 0);
    if (named.compare(QLatin1String("qt6ct"), Qt::CaseInsensitive) != 0)
        return false;
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString &folder : folders)
        if (QFileInfo(folder + QStringLiteral("/platformthemes/libqt6ct.so")).isFile())
            return true;
    return false;
}

bool namesWayland(const std::string &platforms)
{
    for (const std::string &entry : listEntries(platforms))
        if (entry.compare(0, 7, "wayland") == 0)
            return true;
    return false;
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

void prepareEnvironment()
{
    // Where no session bus exists, libdbus would run dbus-launch, which starts a
    // bus that outlives the game and saves its address in the home folder.
    // A bus found in the runtime folder is named outright, as that folder is hidden below.
    const std::string busAddress = localBusAddresses(sessionBusAddress());
    setVariable("DBUS_SESSION_BUS_ADDRESS", busAddress.empty() ? noBus : busAddress);
    keepLocalAddresses("AT_SPI_BUS_ADDRESS");

    // The desktop's session manager would record how to start the game again
    // at the next login, and its socket is none of the game's business.
    qunsetenv("SESSION_MANAGER");

    // The compositor's socket, named relative to the runtime folder, is named
    // outright; with no folder to name it by, there is no Wayland display to reach.
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    std::string wayland = variable("WAYLAND_DISPLAY");
    if (wayland.empty() && namesWayland(variable("QT_QPA_PLATFORM")))
        wayland = "wayland-0"; // libwayland's own default
    if (!wayland.empty() && wayland[0] != '/') {
        if (!runtime.empty() && runtime[0] == '/')
            setVariable("WAYLAND_DISPLAY", runtime + "/" + wayland);
        else
            qunsetenv("WAYLAND_DISPLAY");
    }
    hideVariable("XDG_RUNTIME_DIR", noRuntimeFolder);
    hideVariable("TMPDIR", noRuntimeFolder);

    // Generic plug-ins read input devices or listen on the network (tuiotouch).
    qunsetenv("QT_QPA_GENERIC_PLUGINS");

    // The desktop portal's plug-in is chosen for a Snap (and a Flatpak, whose
    // marker Qt looks for in the runtime folder hidden above); newer Qt asks the
    // portal about itself as its platform starts, and the bus would start the
    // portal's daemon for it. The game needs none of the portal.
    qunsetenv("SNAP");
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");

    // The desktop's theme plug-ins bring toolkits or bus clients of their own:
    // GTK's, chosen for GNOME, Xfce, MATE, Cinnamon, Unity and LXDE, brings GTK
    // with its own accessibility bridge on whatever bus the root window names,
    // and the modules the settings owner lists; the portal's talks to the portal;
    // Qt's own KDE and GNOME themes listen on the session bus. A theme the player
    // names is taken where it brings none of that: qt6ct, which reads the
    // player's own file (with desktop settings on, as it needs them). Otherwise
    // Qt's own theme: with desktop settings off, Qt names no theme of the
    // desktop's, and "generic" is built in on every release (no plug-in has
    // that name). The stored windows keep Qt's own style under either.
    if (playersThemeTaken()) {
        QGuiApplication::setDesktopSettingsAware(true);
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
        qputenv("QT_STYLE_OVERRIDE", "Fusion");
    } else {
        QGuiApplication::setDesktopSettingsAware(false);
        qputenv("QT_QPA_PLATFORMTHEME", "generic");
    }
}

void restoreEnvironment()
{
    for (const Hidden &entry : hiddenVariables()) {
        if (entry.wasSet)
            setVariable(entry.name, entry.value);
        else
            qunsetenv(entry.name);
    }
    hiddenVariables().clear();
}

void probeBuses()
{
    PendingProbes &pending = pendingProbes();
    pending.deadline = Clock::now() + busPatience;
    const auto start = [&pending](const char *name, Ask ask, Keep keep) {
        const std::string addresses = variable(name);
        // Nothing connects to a bus before its answer is in.
        qputenv(name, noBus);
        if (addresses.empty() || addresses == noBus)
            return std::future<BusProbe>();
        return std::async(std::launch::async, probeBus, addresses, pending.deadline, ask, keep);
    };
    pending.sessionBus = start("DBUS_SESSION_BUS_ADDRESS", Ask::SessionServices, keepsSessionConnection());
    pending.accessibilityBus = start("AT_SPI_BUS_ADDRESS", Ask::Hello, Keep::No);
    qAddPreRoutine(settleBuses);
}

} // namespace platform
