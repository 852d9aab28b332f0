#pragma once

#include <cstdint>

// The window icon's small sizes as pixels (0xAARRGGBB, not premultiplied),
// made from the icon's PNGs when the program is built (ui/tools/iconpixels.cpp).
struct IconPixels {
    int side;
    const std::uint32_t *argb;
};

struct IconSet {
    const IconPixels *sizes;
    int count;
};

// Smallest first.
IconSet windowIconPixels();
