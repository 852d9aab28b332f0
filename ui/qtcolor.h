#pragma once

#include "ui/types.h"

#include <QColor>

inline QColor toQColor(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
