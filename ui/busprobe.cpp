#include "ui/busprobe.h"
#include "ui/session.h"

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

// A method call with no arguments, little-endian; the flags 2 ask the bus not
// to start a service for it.
std::string methodCall(std::uint32_t serial, const std::string &path, const std::string &destination,
                       const std::string &interface, const std::string &member, char flags)
{
    std::string message = {'l', '\1', flags, '\1'};
    appendUint32(message, 0); // no body
    appendUint32(message, serial);
    appendUint32(message, 0); // the fields' length, filled in below
    const std::size_t fieldsStart = message.size();
    appendField(message, '\1', 'o', path);
    appendField(message, '\6', 's', destination);
    appendField(message, '\2', 's', interface);
    appendField(message, '\3', 's', member);
    const auto length = std::uint32_t(message.size() - fieldsStart);
    for (int i = 0; i < 4; ++i)
        message[12 + std::size_t(i)] = char((length >> (8 * i)) & 0xFF);
    pad(message, 8);
    return message;
}

// The bus daemon's Hello call, the first message libdbus sends on a bus.
std::string helloMessage()
{
    return methodCall(1, "/org/freedesktop/DBus", "org.freedesktop.DBus", "org.freedesktop.DBus", "Hello", '\0');
}

std::uint32_t uint32At(const std::string &data, std::size_t at, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = std::uint32_t(static_cast<unsigned char>(data[at + std::size_t(i)]));
        value |= bigEndian ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return value;
}

std::size_t aligned(std::size_t at, std::size_t alignment) { return (at + alignment - 1) / alignment * alignment; }

// A whole message's size from its fixed header, once 16 bytes have come; 0 before.
std::size_t messageSize(const std::string &data)
{
    if (data.size() < 16)
        return 0;
    const bool big = data[0] == 'B';
    return aligned(16 + uint32At(data, 12, big), 8) + uint32At(data, 4, big);
}

// What a reply says: its type (2 a return, 3 an error), the call it answers,
// and its first argument where that is a string.
struct Reply {
    char type = 0;
    std::uint32_t replySerial = 0;
    std::string text;
};

bool readReply(const std::string &message, Reply &reply)
{
    const bool big = message[0] == 'B';
    if (!big && message[0] != 'l')
        return false;
    reply.type = message[1];
    const std::size_t fieldsEnd = 16 + uint32At(message, 12, big);
    std::string signature;
    std::size_t at = 16;
    while (at < fieldsEnd) {
        at = aligned(at, 8);
        if (at + 4 > fieldsEnd)
            return false;
        const char code = message[at];
        const auto signatureLength = std::size_t(static_cast<unsigned char>(message[at + 1]));
        if (signatureLength != 1)
            return false;
        const char type = message[at + 2];
        at += 4;
        if (type == 'u') {
            at = aligned(at, 4);
            if (at + 4 > fieldsEnd)
                return false;
            if (code == 5)
                reply.replySerial = uint32At(message, at, big);
            at += 4;
        } else if (type == 's' || type == 'o') {
            at = aligned(at, 4);
            if (at + 4 > fieldsEnd)
                return false;
            at += 4 + std::size_t(uint32At(message, at, big)) + 1;
        } else if (type == 'g') {
            if (at >= fieldsEnd)
                return false;
            const auto length = std::size_t(static_cast<unsigned char>(message[at]));
            if (code == 8)
                signature = message.substr(at + 1, length);
            at += 1 + length + 1;
        } else {
            return false;
        }
    }
    const std::size_t body = aligned(fieldsEnd, 8);
    if (signature.compare(0, 1, "s") == 0 && body + 4 <= message.size()) {
        const std::size_t length = uint32At(message, body, big);
        if (body + 4 + length <= message.size())
            reply.text = message.substr(body + 4, length);
    }
    return true;
}

// Messages as they come (the Hello reply, the name the bus gives, signals)
// until the answer to the given call.
bool replyTo(int fd, std::uint32_t serial, Reply &reply, Clock::time_point deadline)
{
    std::string data;
    for (;;) {
        if (!receive(fd, data, deadline, [](const std::string &d) {
                const std::size_t size = messageSize(d);
                return size > 0 && d.size() >= size;
            }))
            return false;
        const std::size_t size = messageSize(data);
        reply = Reply();
        if (!readReply(data.substr(0, size), reply))
            return false;
        data.erase(0, size);
        if ((reply.type == 2 || reply.type == 3) && reply.replySerial == serial)
            return true;
    }
}

// The accessibility bus's address as at-spi2 gives it on the session bus, if
// its launcher runs there; it is not started for the question.
std::string askAccessibilityBus(int fd, Clock::time_point deadline)
{
    if (!sendAll(fd, methodCall(2, "/org/a11y/bus", "org.a11y.Bus", "org.a11y.Bus", "GetAddress", '\2'), deadline))
        return {};
    Reply reply;
    if (!replyTo(fd, 2, reply, deadline) || reply.type != 2)
        return {};
    return reply.text;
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
    Reply hello;
    return replyTo(fd, 1, hello, deadline);
}

} // namespace

BusProbe probeBus(const std::string &addresses, Clock::time_point deadline, const std::string &runtimeFolder,
                  AskForAccessibilityBus ask)
{
    for (const std::string &entry : listEntries(addresses)) {
        const SocketName name = socketOf(entry, runtimeFolder);
        if (name.path.empty())
            continue;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return {};
        const Connect connected = connectTo(fd, name, deadline);
        const bool answered = connected == Connect::Connected && answers(fd, deadline);
        const std::string accessibilityBus =
            answered && ask == AskForAccessibilityBus::Yes ? askAccessibilityBus(fd, deadline) : std::string();
        ::close(fd);
        if (connected == Connect::Failed)
            continue;
        if (answered)
            return {BusAnswer::Answered, entry, accessibilityBus};
        return {BusAnswer::Silent, entry, std::string()};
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
