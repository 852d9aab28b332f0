#pragma once

// The little the program asks of its session beyond what Qt does on its own.
// The desktop's integration, the display platform and the accessibility
// bridge are Qt's; these are guards for what a player would otherwise meet.
namespace platform {

// Before the toolkit is made. Started where no display is named at all (a
// console, ssh without X forwarding), the program says so in one line and
// exits with status 1. Where the session has no bus, none is autolaunched.
// From here until the event loop runs, a fatal failure of the toolkit (a
// display it cannot open, a window it cannot make) ends the program in one
// line with status 1, after what Qt itself said, instead of an abort and a
// core dump.
void prepareSession();

// Once the toolkit and the windows are made: the desktop's session manager is
// told not to start the game again at the next login, and a screen too small
// for the first window shown is named in one line.
void settleSession();

} // namespace platform
