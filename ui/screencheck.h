#pragma once

class QWidget;

// The window keeps its stored place and size on any screen; on one too small
// for it the player is told so in one line on standard error.
void reportScreenTooSmall(QWidget *window);
