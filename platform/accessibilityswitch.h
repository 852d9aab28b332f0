#pragma once

#include "platform/busprobe.h"

// Qt's accessibility bridge is switched on as Qt's own rule has it: where
// at-spi2 says that an assistive technology is there (org.a11y.Status), and
// also when it says so later, while the game runs. Qt 6.4, given a bus, never
// switches its bridge on by itself (it announces the bus before it listens),
// and it does not follow the status; from Qt 6.8 on Qt switches the bridge on
// itself whenever it is given a bus, and offers no way to be given one later.
namespace platform {

// Whether the session bus's probe keeps its connection, to follow the status from.
Keep keepsSessionConnection();

// Called once the toolkit has been given an accessibility bus. status: what
// at-spi2 said on the session bus; sessionBus: the probe's connection, if kept.
// Where at-spi2 could not be asked, the bridge is switched on, as Qt does for
// a bus it is given.
void switchAccessibilityOnWhenAsked(const AccessibilityStatus &status, BusConnection sessionBus);

// Whether Qt's own QT_LINUX_ACCESSIBILITY_ALWAYS_ON asks for the bridge whatever the status.
bool accessibilityAlwaysOn();

} // namespace platform
