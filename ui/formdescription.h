#pragma once

#include "ui/types.h"

#include <vector>

// The stored description of a window: every control with its place and
// properties, the menu tree, the timers, and each event bound to a handler by
// name. Descriptions are constant data; a window is built from one at creation.

enum class ControlKind { Rectangle, Circle, Edit, Label, Memo, Button };

enum ControlFlag : unsigned {
    cfNone = 0,
    cfReadOnly = 1u << 0,
    cfRightAlign = 1u << 1,
    cfTabStop = 1u << 2,
    cfWordWrap = 1u << 3,
    cfVerticalScrollAsNeeded = 1u << 4,
    cfDisabled = 1u << 5,
    // The button a keyboard player presses turn after turn: its focus shows at
    // a glance, Enter presses it, and it takes the focus back when enabled again.
    cfKeyboardPlay = 1u << 6,
    // Drawn as the desktop draws its controls (font, colours, style), not in
    // the window's stored look; only in a window without a menu bar.
    cfDesktopLook = 1u << 7,
    // Escape presses the button wherever the keyboard is in its window, as a
    // dialog's cancel button is pressed.
    cfCancel = 1u << 8,
    // The window's Up and Down, Page Up and Page Down, Home and End scroll the
    // memo, wherever the keyboard is in the window: a text read by keys alone.
    cfScrollByWindowKeys = 1u << 9,
};

struct FontDescription {
    const char *face = nullptr; // nullptr: the system's default face
    int pixelHeight = 0;        // 0: inherit the window's font
    bool monospaceFallback = false;
};

struct ControlDescription {
    const char *name;
    ControlKind kind;
    int left, top, width, height;
    const char *text = "";    // caption or text; memo lines are separated by '\n'
    TColor color = clDefault; // brush of a shape, background of the others
    unsigned flags = cfNone;
    int tabOrder = -1;
    FontDescription font = {};
    const char *onEvent = nullptr; // click of a button, mouse down of a shape
    const char *accessibleName = nullptr;
};

struct MenuItemDescription {
    const char *name;
    const char *parent;  // nullptr: on the menu bar
    const char *caption; // "-" is a separator line
    bool checked = false;
    bool enabled = true;
    const char *onClick = nullptr;
    // Shows an empty check box while unchecked, so that a group looks alike whichever entry is checked.
    bool showAlwaysCheckable = false;
};

struct TimerDescription {
    const char *name;
    int interval;
    bool enabled;
    const char *onTimer;
};

enum class BorderIcon : unsigned {
    SystemMenu = 1u << 0,
    Minimize = 1u << 1,
    Maximize = 1u << 2,
};

struct FormDescription {
    const char *className;
    const char *caption;
    int left, top, clientWidth, clientHeight;
    unsigned borderIcons; // BorderIcon bits
    FontDescription font;
    const char *onCreate;                     // nullptr: no creation handler
    std::vector<ControlDescription> controls; // stacking order, bottom first
    const char *menuBar;                      // the menu bar's name; nullptr: no component of its own
    std::vector<MenuItemDescription> menu;    // parents before their children
    std::vector<TimerDescription> timers;
};

const FormDescription &fVelmoraDescription();
const FormDescription &fHelpDescription();
