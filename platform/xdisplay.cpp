#include "platform/xdisplay.h"
#include "platform/startupmessages.h"

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Xlib's handler for a connection that broke: it must not return.
int xlibConnectionBroke(Display *) { connectionBroke(); }

} // namespace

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

std::string oneLine(const std::string &foreign, std::size_t most)
{
    std::string line;
    for (std::size_t i = 0; i < foreign.size() && i < most; ++i) {
        const auto byte = static_cast<unsigned char>(foreign[i]);
        if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte == '\\') {
            line += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", unsigned(byte));
            line += escape;
        } else {
            line += char(byte);
        }
    }
    if (foreign.size() > most)
        line += "...";
    return line;
}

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

void catchBrokenXConnections()
{
    // Qt's X11 platform opens its display through Xlib, whose own handler would
    // print two lines of its own for a connection that breaks while it is being
    // opened, before Qt installs one.
    XSetIOErrorHandler(xlibConnectionBroke);
}

} // namespace platform
