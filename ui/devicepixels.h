#pragma once

#include <QByteArray>
#include <QtGlobal>

// Every position and size is a device pixel, whatever the screen's density:
// Qt must not scale by the desktop's dots per inch, nor by a factor the
// environment asks for. The stored fonts are pixel heights too; the fonts the
// desktop gives in points (menus, message boxes) follow its density. Called
// before the QApplication is made, by the program and by the benchmarks that
// measure against it.
inline void useDevicePixels()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}
