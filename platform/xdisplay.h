#pragma once

#include <cstddef>
#include <string>

struct xcb_connection_t;

// What start-up asks of the X server, before and after the toolkit connects.
namespace platform {

// The X server's reason for refusing a connection to DISPLAY (wrong
// authorisation, another user's display), as the server gave it; empty when
// it accepts one, or when there is no server to ask.
std::string xServerRefusal();

// Text from outside the program as one line of a message: every control
// character, backslash and non-ASCII byte shown escaped (\n, \x1b, ...), cut
// after `most` bytes of the original with "..." to say so.
std::string oneLine(const std::string &foreign, std::size_t most = 200);

// The text of a STRING property of the root window of the display's screen, or "".
std::string rootWindowText(xcb_connection_t *connection, const char *name);

// A display connection that breaks while Xlib opens it ends the program in the
// same one line as one that breaks later, instead of Xlib's own two.
void catchBrokenXConnections();

} // namespace platform
