#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusMessageIter;

// Whether a D-Bus bus answers, asked through libdbus, the library that the
// toolkit's own connection goes through: the same parse of every address, the
// same authentication, a Hello call, all within one deadline. A bus that takes
// the connection and never answers would otherwise hold start-up for ever.
namespace platform {

using Clock = std::chrono::steady_clock;

// The entries of a D-Bus address list that reach a bus over a local socket, each
// rebuilt from libdbus's own parse as the one address it is probed and handed
// on by. The others start a program (autolaunch:, unixexec:), go over the
// network (tcp:, nonce-tcp:) or are no client's to use (a server's
// runtime=, dir= or tmpdir=); a list that libdbus cannot parse, or that holds
// a NUL byte, has none.
std::vector<std::string> localBusEntries(const std::string &addresses);

// The same entries joined into one list, as an address variable holds them.
std::string localBusAddresses(const std::string &addresses);

// What at-spi2 says on the session bus about assistive technologies (org.a11y.Status).
struct AccessibilityStatus {
    bool known = false;
    bool enabled = false; // IsEnabled or ScreenReaderEnabled
};

// The status in a dictionary of org.a11y.Status properties (a{sv}), as GetAll
// and PropertiesChanged give it; not known where the argument is no dictionary.
AccessibilityStatus accessibilityStatusIn(DBusMessageIter *properties);

// A private libdbus connection, closed when the last holder lets it go.
using BusConnection = std::shared_ptr<DBusConnection>;

struct BusProbe {
    // The entry that answered, exactly as the toolkit is to be given it; empty
    // where none did, which the toolkit is then told is no bus at all.
    std::string address;
    // Asked of a session bus: the accessibility bus at-spi2 hands out there
    // (org.a11y.Bus.GetAddress) and its status, neither starting at-spi2.
    std::string accessibilityBus;
    AccessibilityStatus status;
    // The connection that answered, where it was asked to be kept.
    BusConnection connection;
};

enum class Ask {
    Hello,           // a bus that answers
    SessionServices, // and, on a session bus, what at-spi2 says there
};

// A session-bus connection that is kept also hears at-spi2's status change,
// from before the status was asked.
enum class Keep { No, Connection };

// Tries the local entries of an address list in order, as libdbus does, until
// one takes the connection; that one must answer by the deadline. A listener
// whose queue stays full is one that does not answer.
BusProbe probeBus(const std::string &addresses, Clock::time_point deadline, Ask ask = Ask::Hello, Keep keep = Keep::No);

// Whether the Wayland compositor on a socket answers a sync request by the
// deadline: where a platform failed to start, this tells a connection that
// broke from a compositor that lacks what the toolkit needs.
bool waylandDisplayAnswers(const std::string &socketPath, std::chrono::milliseconds patience);

// How long start-up waits for the buses, all of them together, before it does without them.
inline constexpr std::chrono::milliseconds busPatience{2000};

// The value that stands for "no bus": libdbus refuses it as an unknown
// transport before it opens a socket or starts a program.
inline constexpr const char *noBus = "disabled:";

} // namespace platform
