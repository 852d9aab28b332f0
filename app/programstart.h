#pragma once

#include "platform/session.h"

class Application;

// The program's start-up, in its order: the start-up policy before the toolkit
// is made (platform/), the toolkit, the desktop's look for what has no stored
// look, then the two windows. Its entry point and the programs that start it
// as it starts (its own start-up tests and benchmark) call these two.
void prepareVelmora(platform::Platforms accepted = platform::Platforms::Desktop);
void makeVelmora(Application &application);
