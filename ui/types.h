#pragma once

#include <cstdint>
#include <functional>

// A colour as the game stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clCream = 0xF0FBFF;
// Not a colour: gives a control back the colour it would have by default.
constexpr TColor clDefault = 0x20000000;

enum class MouseButton { Left, Right, Middle, Other };

// Modifier keys held during a mouse press, as bit flags.
enum ShiftState : unsigned {
    ssNone = 0,
    ssShift = 1u << 0,
    ssCtrl = 1u << 1,
    ssAlt = 1u << 2,
    ssMeta = 1u << 3,
};

// The root of everything that can be the sender of an event.
// Not copyable: the widgets beneath and the bound handlers refer to it by address.
class Object
{
public:
    Object() = default;
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;
    virtual ~Object() = default;
};

// What a handler receives: the sender, and for a mouse press which button, the
// modifier keys and the place within the sender.
using NotifyEvent = std::function<void(Object *sender)>;
using MouseEvent = std::function<void(Object *sender, MouseButton button, unsigned shift, int x, int y)>;
