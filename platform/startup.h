#pragma once

#include "platform/session.h"

// The program's start-up policy, run before its toolkit is made: the
// environment settled (session.h), the display platform checked, an X server
// that refuses the game named, the buses probed, and the toolkit's messages
// held until the main window is up, so that a failure to start says what
// failed in one line (startupmessages.h). The offscreen platform is only for
// the program's own start-up benchmark.
namespace platform {

void prepareStartup(Platforms accepted = Platforms::Desktop);

} // namespace platform
