#pragma once

#include <string>
#include <vector>

// What the program takes from the desktop session it starts in: its display,
// and the accessibility bus where the desktop offers one. Nothing else is
// started, written or reached, whatever the environment asks of the toolkit.
namespace platform {

// The display platforms the game runs on, and the offscreen one that its own
// start-up benchmark asks for.
enum class Platforms { Desktop, DesktopAndOffscreen };

// Whether a QT_QPA_PLATFORM value (platform names separated by ';', each with
// optional ":options") names only platforms in the given set.
bool acceptsPlatforms(const std::string &value, Platforms accepted);

// The non-empty entries of a ';'-separated list, such as QT_QPA_PLATFORM's.
std::vector<std::string> listEntries(const std::string &list);

// The session bus as libdbus would find it: its address from the environment,
// else the socket "bus" in XDG_RUNTIME_DIR when it is the user's own; empty
// where there is none and libdbus would autolaunch one.
std::string sessionBusAddress();

// The environment the toolkit is built in. Where no session bus exists, the
// toolkit is told so, rather than letting libdbus start one; every bus address
// keeps only its local entries; the session's runtime folder is hidden from
// the toolkit while it starts (it looks there for a Flatpak's marker, which
// would bring the desktop portal's plug-in), the compositor's socket being
// named outright instead, and the temp folder with it, so that no fallback
// folder is made; plug-ins that open sockets of their own, and the desktop's
// theme plug-ins, are not loaded.
void prepareEnvironment();

// Once the toolkit's application object is built: the runtime and temp
// folders are the session's again, for whatever else reads them.
void restoreEnvironment();

// Asks every bus the session names whether it answers, in threads, while the
// toolkit starts; inside the application object's construction, before any
// window (and with it the accessibility bridge) is made, the toolkit is given
// each bus that answered and "no bus" for every other (busprobe.h).
void probeBuses();

// The runtime and temp folder the toolkit is given: a path that exists
// everywhere and can never become a folder, nor hold one, so nothing is created.
inline constexpr const char *noRuntimeFolder = "/dev/null";

} // namespace platform
