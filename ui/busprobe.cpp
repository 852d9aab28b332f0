#include "ui/busprobe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace session {
namespace {

using Clock = std::chrono::steady_clock;

// The socket of a "unix:" address entry, as libdbus reads it; empty when the
// entry names none that a client can connect to.
struct SocketName {
    std::string path;
    bool abstract = false;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// D-Bus addresses escape bytes as %XX.
std::string unescape(const std::string &value)
{
    std::string text;
    for (std::string::size_type i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            text += char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

SocketName socketOf(const std::string &entry, const std::string &runtimeFolder)
{
    SocketName name;
    if (entry.compare(0, 5, "unix:") != 0)
        return name;
    std::string::size_type from = 5;
    while (from < entry.size()) {
        std::string::size_type end = entry.find(',', from);
        if (end == std::string::npos)
            end = entry.size();
        const std::string pair = entry.substr(from, end - from);
        const std::string::size_type equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : unescape(pair.substr(equals + 1));
        if (key == "path") {
            name = {value, false};
        } else if (key == "abstract") {
            name = {value, true};
        } else if (key == "runtime" && value == "yes" && !runtimeFolder.empty()) {
            name = {runtimeFolder + "/bus", false};
        }
        from = end + 1;
    }
    return name;
}

int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd item{fd, events, 0};
        const int ready = ::poll(&item, 1, remainingMs(deadline));
        if (ready > 0)
            return (item.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int fd, const std::string &data, Clock::time_point deadline)
{
    std::string::size_type sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::string::size_type(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Reads until `enough` says the bytes so far are complete; a peer that keeps
// sending without ever saying enough is cut off at the deadline, or at the
// most that an answer can take (libdbus's own limit for a line of its talk).
template <class Enough>
bool receive(int fd, std::string &data, Clock::time_point deadline, Enough enough)
{
    constexpr std::size_t mostBytes = 16384;
    char buffer[512];
    while (!enough(data)) {
        if (Clock::now() >= deadline || data.size() > mostBytes || !waitFor(fd, POLLIN, deadline))
            return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            data.append(buffer, std::size_t(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
    return true;
}

void pad(std::string &message, std::size_t alignment)
{
    while (message.size() % alignment)
        message += '\0';
}

void appendUint32(std::string &message, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        message += char((value >> (8 * i)) & 0xFF);
}

void appendField(std::string &message, char code, char type, const std::string &value)
{
    pad(message, 8);
    message += code;
    message += '\1';
    message += type;
    message += '\0';
    pad(message, 4);
    appendUint32(message, std::uint32_t(value.size()));
    message += value;
    message += '\0';
}

// The bus daemon's Hello call, the first message libdbus sends on a bus.
std::string helloMessage()
{
    std::string message = {'l', '\1', '\0', '\1'};
    appendUint32(message, 0); // no body
    appendUint32(message, 1); // serial
    appendUint32(message, 0); // the fields' length, filled in below
    const std::size_t fieldsStart = message.size();
    appendField(message, '\1', 'o', "/org/freedesktop/DBus");
    appendField(message, '\6', 's', "org.freedesktop.DBus");
    appendField(message, '\2', 's', "org.freedesktop.DBus");
    appendField(message, '\3', 's', "Hello");
    const auto length = std::uint32_t(message.size() - fieldsStart);
    for (int i = 0; i < 4; ++i)
        message[12 + std::size_t(i)] = char((length >> (8 * i)) & 0xFF);
    pad(message, 8);
    return message;
}

enum class Connect { Failed, Connected };

Connect connectTo(int fd, const SocketName &name, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = name.abstract ? 1 : 0;
    if (name.path.empty() || name.path.size() + offset >= sizeof address.sun_path)
        return Connect::Failed;
    std::memcpy(address.sun_path + offset, name.path.data(), name.path.size());
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.path.size() + (name.abstract ? 0 : 1));
    // A listener whose queue is full refuses a connection that does not wait
    // (EAGAIN): it is asked again until the deadline, and one that stays full
    // is a bus that does not answer.
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
            return Connect::Connected;
        if (errno != EAGAIN && errno != EINTR)
            return Connect::Failed;
        if (Clock::now() >= deadline)
            return Connect::Connected;
        ::poll(nullptr, 0, 10);
    }
}

// Authentication by the peer's credentials, then Hello; true when its reply came.
bool answers(int fd, Clock::time_point deadline)
{
    char uid[16];
    std::snprintf(uid, sizeof uid, "%u", unsigned(::geteuid()));
    std::string hexUid;
    for (const char *c = uid; *c; ++c) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", unsigned(static_cast<unsigned char>(*c)));
        hexUid += digits;
    }
    std::string greeting(1, '\0');
    greeting += "AUTH EXTERNAL " + hexUid + "\r\n";
    std::string reply;
    if (!sendAll(fd, greeting, deadline)
        || !receive(fd, reply, deadline, [](const std::string &d) { return d.find("\r\n") != std::string::npos; })
        || reply.compare(0, 3, "OK ") != 0)
        return false;
    if (!sendAll(fd, "BEGIN\r\n" + helloMessage(), deadline))
        return false;
    std::string message;
    // The fixed part of a message's header says what it is: a method return or an error.
    if (!receive(fd, message, deadline, [](const std::string &d) { return d.size() >= 16; }))
        return false;
    return (message[0] == 'l' || message[0] == 'B') && (message[1] == '\2' || message[1] == '\3');
}

std::vector<std::string> entriesOf(const std::string &addresses)
{
    std::vector<std::string> entries;
    std::string::size_type from = 0;
    while (from <= addresses.size()) {
        std::string::size_type end = addresses.find(';', from);
        if (end == std::string::npos)
            end = addresses.size();
        if (end > from)
            entries.push_back(addresses.substr(from, end - from));
        from = end + 1;
    }
    return entries;
}

} // namespace

BusProbe probeBus(const std::string &addresses, Clock::time_point deadline, const std::string &runtimeFolder)
{
    for (const std::string &entry : entriesOf(addresses)) {
        const SocketName name = socketOf(entry, runtimeFolder);
        if (name.path.empty())
            continue;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return {};
        const Connect connected = connectTo(fd, name, deadline);
        const bool answered = connected == Connect::Connected && answers(fd, deadline);
        ::close(fd);
        if (connected == Connect::Failed)
            continue;
        if (answered)
            return {BusAnswer::Answered, entry};
        return {BusAnswer::Silent, entry};
    }
    return {};
}

bool waylandDisplayAnswers(const std::string &socketPath, std::chrono::milliseconds patience)
{
    const Clock::time_point deadline = Clock::now() + patience;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // wl_display (object 1) sync (opcode 0), 12 bytes, its callback as object 2;
    // the compositor answers with the callback's done event.
    // Wayland's words are in the host's byte order.
    const std::uint32_t words[3] = {1, 12u << 16, 2};
    const std::string sync(reinterpret_cast<const char *>(words), sizeof words);
    std::string reply;
    const bool answered = connectTo(fd, {socketPath, false}, deadline) == Connect::Connected
                          && sendAll(fd, sync, deadline)
                          && receive(fd, reply, deadline, [](const std::string &d) { return d.size() >= 8; });
    ::close(fd);
    return answered;
}

} // namespace session
