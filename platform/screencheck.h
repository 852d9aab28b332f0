#pragma once

class QSize;
class QWidget;

namespace platform {

// Whether the window system opens windows at the place they ask for (X11). A
// Wayland compositor places and may tile windows itself.
bool windowSystemTakesStoredPlaces();

// The screen a window needs: from the screen's corner to the frame's far edge
// where its stored place is taken, else only the frame's own size.
QSize neededScreenSize(const QWidget *window, bool storedPlaceTaken);

// The window keeps its stored place and size on any screen; on one too small
// for it the player is told so in one line on standard error.
void reportScreenTooSmall(QWidget *window);

} // namespace platform
