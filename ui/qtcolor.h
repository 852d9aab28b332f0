#pragma once

#include "ui/types.h"

#include <QColor>

// A stored colour is 0x00BBGGRR: red in the low byte. The one conversion to
// Qt's, for the layer, the tests' reference pictures and the benchmarks.
inline QColor toQColor(TColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
