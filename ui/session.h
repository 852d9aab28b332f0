#pragma once

#include <string>
#include <vector>

// What the program takes from the desktop session it starts in: its display,
// and the accessibility bus where the desktop offers one. Nothing else is
// started, written or reached, whatever the environment asks of the toolkit.
namespace session {

// The display platforms the game runs on, and the offscreen one that the tests
// and benchmarks ask for in their own start-up.
enum class Platforms { Desktop, DesktopAndOffscreen };

// Whether a QT_QPA_PLATFORM value (platform names separated by ';', each with
// optional ":options") names only platforms in the given set.
bool acceptsPlatforms(const std::string &value, Platforms accepted);

// The non-empty entries of a ';'-separated list: a D-Bus address list, or the
// platforms of QT_QPA_PLATFORM.
std::vector<std::string> listEntries(const std::string &list);

// The entries of a D-Bus address list that reach a bus over a local socket.
// The others either start a program (autolaunch:, unixexec:) or go over the
// network (tcp:, nonce-tcp:); an empty result means no usable bus.
std::string localBusAddresses(const std::string &addresses);

// The session bus as libdbus would find it: its address from the environment,
// else the socket "bus" in XDG_RUNTIME_DIR when it is the user's own; empty
// where there is none and libdbus would autolaunch one.
std::string sessionBusAddress();

// Before the toolkit starts: where no session bus exists, the toolkit is told
// so, rather than letting libdbus start one; the toolkit's fallback runtime
// folder is never created (the temp folder is the session's again once the
// toolkit's application object is built); plug-ins that open sockets of their
// own, and the desktop's theme plug-ins, are not loaded. Every bus is asked
// whether it answers (busprobe.h); one that keeps silent is no bus.
// After the display connection is made, an accessibility bus that the desktop
// advertises on the X root window is handed to the toolkit when there is no
// session bus to find it through.
void prepareSession();

// The X server's reason for refusing a connection to DISPLAY (wrong
// authorisation, another user's display); empty when it accepts one, or when
// there is no server to ask.
std::string xServerRefusal();

// The value that stands for "no session bus": libdbus refuses it as an unknown
// transport before it opens a socket or starts a program.
inline constexpr const char *noBus = "disabled:";

// The runtime and temp folder the toolkit is given where the session has no
// usable runtime folder: a path that exists everywhere and can never become a
// folder, nor hold one, so nothing is created.
inline constexpr const char *noRuntimeFolder = "/dev/null";

} // namespace session
