#pragma once

#include <chrono>
#include <string>

// Whether a D-Bus bus answers, asked the way libdbus asks it when it connects:
// the socket, the authentication and the Hello call, all within a deadline. A
// bus that accepts and never answers would otherwise hold start-up forever.
namespace session {

enum class BusAnswer {
    None,     // no entry could be connected to: libdbus gives up at once as well
    Answered, // the entry that answered is given
    Silent,   // the first entry that took the connection did not answer in time
};

struct BusProbe {
    BusAnswer answer = BusAnswer::None;
    std::string entry;
    // On a session bus that answered, and where asked for: the accessibility
    // bus that at-spi2 hands out there (org.a11y.Bus.GetAddress), if it runs.
    std::string accessibilityBus;
};

enum class AskForAccessibilityBus { No, Yes };

// Tries the unix: entries of a D-Bus address list in order, as libdbus does,
// until one takes the connection; that one must answer by the deadline. An
// entry "runtime=yes" names the socket "bus" in the given runtime folder.
BusProbe probeBus(const std::string &addresses, std::chrono::steady_clock::time_point deadline,
                  const std::string &runtimeFolder, AskForAccessibilityBus ask = AskForAccessibilityBus::No);

// Whether the Wayland compositor on a socket answers a sync request by the
// deadline: where a platform failed to start, this tells a connection that
// broke from a compositor that lacks what the toolkit needs.
bool waylandDisplayAnswers(const std::string &socketPath, std::chrono::milliseconds patience);

// How long start-up waits for a bus before it does without one.
inline constexpr std::chrono::milliseconds busPatience{2000};

} // namespace session
