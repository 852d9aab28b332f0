#include "game/palette.h"

const TColor CircleColors[kColorFamilies][kMaxColors + 1] = {
    {0, 0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0x007DFA, 0xC800C8},
    {0, 0x0000FF, 0x0000EE, 0x0000CD, 0x00008B, 0x0045FF, 0x0041EE},
    {0, 0xFF0000, 0xEE0000, 0xCD0000, 0x8B0000, 0xFFBF00, 0xFF901E},
    {0, 0x00FF00, 0x00EE00, 0x00CD00, 0x008B00, 0x7FFF00, 0x76EE00},
};

// The easy colours are ones everybody names alike. The shades of a family have
// no names a listener could tell apart ("orange red" beside "red"?), and the
// player only needs to know whether two are the same: a number among the
// colours in play is short, exact and the same in every family.
std::string ColorWords(std::int32_t family, std::int32_t colors, TColor color)
{
    static const char *const easyNames[kMaxColors + 1] = {"", "red", "blue", "green", "yellow", "orange", "purple"};
    static const char *const familyNames[kColorFamilies] = {"", "red", "blue", "green"};
    if (family < 0 || family >= kColorFamilies)
        return {};
    for (std::int32_t i = 1; i <= kMaxColors; ++i) {
        if (CircleColors[family][i] != color)
            continue;
        if (family == 0)
            return easyNames[i];
        return std::string(familyNames[family]) + ", shade " + std::to_string(i) + " of " + std::to_string(colors);
    }
    return {};
}
