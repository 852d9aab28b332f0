#pragma once

#include <QGuiApplication>

// Qt scales by the screen's density, by whole factors only. Below twice the
// base density (96 dpi) every stored position, size and pixel font is a
// device pixel, as laid out, while the fonts the desktop gives in points
// (menus, message boxes) follow its density; from twice on, the whole window
// is drawn at the whole factor, every stored pixel a logical one, as the
// desktop scales any program that does not scale itself. Called before the
// QApplication is made, by the program and by the benchmarks that measure
// against it.
inline void scaleByWholeFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}
