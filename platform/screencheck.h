#pragma once

// The window keeps its stored place and size on any screen; on one too small
// for the first window shown (the main window), the player is told so in one
// line on standard error. Where the window system places windows itself
// (Wayland), only the window's own size counts.
namespace platform {

void noticeSmallScreen();

} // namespace platform
