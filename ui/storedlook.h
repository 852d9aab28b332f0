#pragma once

// For ui/ and the tests only: the look of what a window's stored description
// leaves to the system, fixed as a plain session shows it, so that the
// client areas look the same on every desktop, light or dark, under every
// theme plug-in. The menus, the message boxes and the controls marked to take
// the desktop's look show the desktop's.

#include <QFont>
#include <QPalette>

class QStyle;
class QWidget;

// Qt's own light palette, every role of every group set.
QPalette storedPalette();

// A font with every attribute set, so that nothing of the desktop's font
// reaches it: the face (nullptr: the system's default face, as fontconfig
// resolves it) at a pixel height (0: the toolkit's default size). A face that
// is missing falls back, where asked to, to the system's monospace face.
QFont storedFont(const char *face, int pixelHeight, bool monospaceFallback);

// The style the stored controls are drawn in, whatever the desktop's is; the
// caller owns it.
QStyle *createStoredStyle();

// Gives the client area the stored palette, the style and its font, before
// its controls are made: the labels size themselves to it.
void giveStoredLook(QWidget *clientArea, const QFont &font, QStyle *style);
// Once they are made: a widget's style reaches none of its children, so each
// widget inside the client area takes the client area's, unless it has a style
// of its own.
void spreadStoredStyle(QWidget *clientArea);
