#pragma once

#include <QByteArray>
#include <QtGlobal>

// Every position and size is a pixel as stored, whatever the screen's density:
// Qt must not scale by the desktop's dots per inch. The stored fonts are pixel
// heights too; the fonts the desktop gives in points (menus, message boxes)
// follow its density. A scale factor the player asks for (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS) scales the whole window alike, every stored pixel a
// logical one. Called before the QApplication is made, by the program and by
// the benchmarks that measure against it.
inline void useDevicePixels() { qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); }
