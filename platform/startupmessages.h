#pragma once

#include <string>

namespace platform {

// From before the toolkit starts until the main window is shown, the toolkit's
// messages are held back. A fatal one ends the program with one line on stderr
// naming what failed, and exit status 1, instead of an abort with a core dump;
// the others are written once the window is up, but for the platform's own notes.
void beginStartupMessages();
void endStartupMessages();

// A failure to start: one line "velmora: <what>" on stderr, and exit status 1.
[[noreturn]] void failStartup(const std::string &what);

// The line for a display that could not be opened.
[[noreturn]] void failNoDisplay();

// A display connection that broke: one line, and exit status 1.
[[noreturn]] void connectionBroke();

} // namespace platform
