#include "platform/busprobe.h"

#include <dbus/dbus.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <initializer_list>
#include <thread>

namespace platform {
namespace {

// A local entry as libdbus parsed it: the socket it names, and the address
// rebuilt from that parse alone, which is what is probed and handed on.
struct LocalEntry {
    std::string address;
    std::string socket;
    bool abstract = false;
};

std::string escaped(const char *value)
{
    char *text = dbus_address_escape_value(value);
    std::string result = text ? text : "";
    dbus_free(text);
    return result;
}

// A client reaches a unix: entry by its path or its abstract name; the other
// keys are a server's (runtime=, dir=, tmpdir=), which libdbus refuses to connect by.
bool localEntry(DBusAddressEntry *entry, LocalEntry &local)
{
    if (std::strcmp(dbus_address_entry_get_method(entry), "unix") != 0)
        return false;
    for (const char *serverKey : {"runtime", "dir", "tmpdir"})
        if (dbus_address_entry_get_value(entry, serverKey))
            return false;
    const char *path = dbus_address_entry_get_value(entry, "path");
    const char *abstract = dbus_address_entry_get_value(entry, "abstract");
    if ((path != nullptr) == (abstract != nullptr) || !*(path ? path : abstract))
        return false;
    local.abstract = abstract != nullptr;
    local.socket = path ? path : abstract;
    local.address = std::string("unix:") + (path ? "path=" : "abstract=") + escaped(local.socket.c_str());
    // The bus's own id, which libdbus checks against the server's.
    if (const char *guid = dbus_address_entry_get_value(entry, "guid"))
        local.address += ",guid=" + escaped(guid);
    return true;
}

std::vector<LocalEntry> parseLocal(const std::string &addresses)
{
    std::vector<LocalEntry> local;
    if (addresses.empty() || addresses.find('\0') != std::string::npos)
        return local;
    DBusAddressEntry **entries = nullptr;
    int count = 0;
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_parse_address(addresses.c_str(), &entries, &count, &error)) {
        dbus_error_free(&error);
        return local;
    }
    for (int i = 0; i < count; ++i) {
        LocalEntry entry;
        if (localEntry(entries[i], entry))
            local.push_back(entry);
    }
    dbus_address_entries_free(entries);
    return local;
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

enum class Connect { Refused, Connected, Full };

// A connection that does not wait: libdbus's own connect() would block on a
// listener whose queue is full, so that is asked here first, again and again
// until the deadline.
Connect connectTo(int fd, const std::string &socketName, bool abstract, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (socketName.empty() || socketName.size() + offset >= sizeof address.sun_path)
        return Connect::Refused;
    std::memcpy(address.sun_path + offset, socketName.data(), socketName.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + socketName.size() + (abstract ? 0 : 1));
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
            return Connect::Connected;
        if (errno != EAGAIN && errno != EINTR)
            return Connect::Refused;
        if (Clock::now() >= deadline)
            return Connect::Full;
        ::poll(nullptr, 0, 10);
    }
}

Connect tryConnect(const LocalEntry &entry, Clock::time_point deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Connect::Refused;
    const Connect result = connectTo(fd, entry.socket, entry.abstract, deadline);
    ::close(fd);
    return result;
}

void closeConnection(DBusConnection *connection)
{
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

// A method call whose reply libdbus keeps for us; autoStart false: the bus
// must not start a service to answer it.
DBusPendingCall *call(DBusConnection *connection, const char *destination, const char *path, const char *interface,
                      const char *member, bool autoStart, Clock::time_point deadline, const char *argument = nullptr)
{
    DBusMessage *message = dbus_message_new_method_call(destination, path, interface, member);
    if (!message)
        return nullptr;
    dbus_message_set_auto_start(message, autoStart);
    DBusPendingCall *pending = nullptr;
    if ((argument && !dbus_message_append_args(message, DBUS_TYPE_STRING, &argument, DBUS_TYPE_INVALID))
        || !dbus_connection_send_with_reply(connection, message, &pending, remainingMs(deadline) + 1))
        pending = nullptr;
    dbus_message_unref(message);
    return pending;
}

// The reply a call got, if it came and is a method return; the call is let go.
DBusMessage *takeReturn(DBusPendingCall *pending)
{
    if (!pending)
        return nullptr;
    DBusMessage *reply = dbus_pending_call_get_completed(pending) ? dbus_pending_call_steal_reply(pending) : nullptr;
    dbus_pending_call_cancel(pending);
    dbus_pending_call_unref(pending);
    if (reply && dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_METHOD_RETURN) {
        dbus_message_unref(reply);
        reply = nullptr;
    }
    return reply;
}

std::string stringOf(DBusMessage *reply)
{
    const char *text = nullptr;
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID)) {
        dbus_error_free(&error);
        return {};
    }
    return text;
}

BusProbe probeEntry(const LocalEntry &entry, Clock::time_point deadline, Ask ask, Keep keep)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(entry.address.c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return {};
    }
    dbus_connection_set_exit_on_disconnect(connection, false);
    // Sent at once: the bus takes Hello first and answers the others after it.
    DBusPendingCall *hello =
        call(connection, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello", true, deadline);
    DBusPendingCall *address = nullptr;
    DBusPendingCall *status = nullptr;
    if (ask == Ask::SessionServices && keep == Keep::Connection)
        // Before the status is asked, so that no change after its answer goes
        // unheard on the connection that is kept to listen for it. Sent without
        // waiting for the bus's reply.
        dbus_bus_add_match(connection,
                           "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
                           "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                           "arg0='org.a11y.Status'",
                           nullptr);
    if (ask == Ask::SessionServices) {
        address = call(connection, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", false, deadline);
        status = call(connection, "org.a11y.Bus", "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "GetAll", false, deadline,
                      "org.a11y.Status");
    }
    const auto done = [&] {
        for (DBusPendingCall *pending : {hello, address, status})
            if (pending && !dbus_pending_call_get_completed(pending))
                return false;
        return true;
    };
    while (!done()) {
        const int wait = remainingMs(deadline);
        if (wait <= 0 || !dbus_connection_read_write_dispatch(connection, wait))
            break;
    }

    BusProbe probe;
    if (DBusMessage *reply = takeReturn(hello)) {
        probe.address = entry.address;
        dbus_message_unref(reply);
    }
    if (DBusMessage *reply = takeReturn(address)) {
        probe.accessibilityBus = stringOf(reply);
        dbus_message_unref(reply);
    }
    if (DBusMessage *reply = takeReturn(status)) {
        DBusMessageIter arguments;
        if (dbus_message_iter_init(reply, &arguments))
            probe.status = accessibilityStatusIn(&arguments);
        dbus_message_unref(reply);
    }
    if (probe.address.empty()) {
        probe = BusProbe();
        closeConnection(connection);
    } else if (keep == Keep::Connection && dbus_connection_get_is_connected(connection)) {
        probe.connection = BusConnection(connection, closeConnection);
    } else {
        closeConnection(connection);
    }
    return probe;
}

// libdbus connects without a time limit. A listener that never accepts may
// have had one place left in its queue, which the check connect above then
// took, and libdbus would wait in connect() for ever. So libdbus works beside
// and is left behind at the deadline; should it ever come back, its answer and
// connection go with the promise.
BusProbe probeBeside(const LocalEntry &entry, Clock::time_point deadline, Ask ask, Keep keep)
{
    std::promise<BusProbe> promise;
    std::future<BusProbe> answer = promise.get_future();
    std::thread([promise = std::move(promise), entry, deadline, ask, keep]() mutable {
        promise.set_value(probeEntry(entry, deadline, ask, keep));
    }).detach();
    // The probe itself stops at the deadline; the grace only lets it hand over
    // an answer that came just before.
    if (answer.wait_until(deadline + std::chrono::milliseconds(50)) != std::future_status::ready)
        return {};
    return answer.get();
}

} // namespace

AccessibilityStatus accessibilityStatusIn(DBusMessageIter *properties)
{
    if (dbus_message_iter_get_arg_type(properties) != DBUS_TYPE_ARRAY
        || dbus_message_iter_get_element_type(properties) != DBUS_TYPE_DICT_ENTRY)
        return {};
    AccessibilityStatus status{true, false};
    DBusMessageIter entries;
    dbus_message_iter_recurse(properties, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        // The bus's peer chose the types: a key that is no string is no property.
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
            continue;
        const char *name = nullptr;
        dbus_message_iter_get_basic(&entry, &name);
        if (!dbus_message_iter_next(&entry) || dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT)
            continue;
        DBusMessageIter value;
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN)
            continue;
        dbus_bool_t on = false;
        dbus_message_iter_get_basic(&value, &on);
        // Either says a reader or another assistive technology is there, as Qt reads them.
        if (on && (std::strcmp(name, "IsEnabled") == 0 || std::strcmp(name, "ScreenReaderEnabled") == 0))
            status.enabled = true;
    }
    return status;
}

std::vector<std::string> localBusEntries(const std::string &addresses)
{
    std::vector<std::string> entries;
    for (const LocalEntry &entry : parseLocal(addresses))
        entries.push_back(entry.address);
    return entries;
}

std::string localBusAddresses(const std::string &addresses)
{
    std::string list;
    for (const std::string &entry : localBusEntries(addresses))
        list += (list.empty() ? "" : ";") + entry;
    return list;
}

BusProbe probeBus(const std::string &addresses, Clock::time_point deadline, Ask ask, Keep keep)
{
    // libdbus is told that threads share it: the probes run side by side.
    dbus_threads_init_default();
    for (const LocalEntry &entry : parseLocal(addresses)) {
        switch (tryConnect(entry, deadline)) {
        case Connect::Refused: continue;
        case Connect::Full: return {};
        case Connect::Connected: return probeBeside(entry, deadline, ask, keep);
        }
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
    // the compositor answers with the callback's done event. Wayland's words are
    // in the host's byte order.
    const std::uint32_t sync[3] = {1, 12u << 16, 2};
    char reply[8];
    std::size_t got = 0;
    bool answered = connectTo(fd, socketPath, false, deadline) == Connect::Connected
                    && ::send(fd, sync, sizeof sync, MSG_NOSIGNAL) == ssize_t(sizeof sync);
    while (answered && got < sizeof reply) {
        answered = waitFor(fd, POLLIN, deadline);
        const ssize_t n = answered ? ::recv(fd, reply + got, sizeof reply - got, 0) : 0;
        if (n > 0)
            got += std::size_t(n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            answered = false;
    }
    ::close(fd);
    return answered;
}

} // namespace platform
