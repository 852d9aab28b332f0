#pragma once

class QAbstractScrollArea;
class QMenuBar;
class QPushButton;
class QWidget;

// The turn loop played from the keyboard: Space or Enter presses the button that
// has the focus, the focus comes back to it when it is enabled again and nothing
// else of its window took the focus meanwhile, and a frame shows at a glance
// that it has the focus. While the button is disabled and nothing has the
// focus, an arrow key gives the keyboard to the client area that holds the
// button, whose cursor then reaches the controls a press acts on; the cursor
// starts afresh whenever the button is enabled or disabled.
void makeKeyboardPlayable(QPushButton *button);

// F10 opens the first menu of the bar with its first entry highlighted, as on
// GTK desktops; Alt keeps Qt's own meaning.
void openFirstMenuWithF10(QMenuBar *bar);

// A menu bar whose title the keyboard is on shows it lit, as an open menu's
// title is: Alt alone lights the first one, as F10 does.
QMenuBar *newKeyboardMenuBar();

// A menu closed with Escape hands the keyboard back to the window's focus
// widget instead of leaving it on a menu bar with nothing highlighted.
void returnKeyboardFromMenus(QMenuBar *bar);

// When the secondary window hides, the main one gets the keyboard back, as a
// window manager would give it, and where there is none, instead of the X
// server's giving it to whatever lies under the pointer. Once per window.
void giveKeyboardBackWhenHidden(QWidget *secondary, QWidget *main);

// Escape presses the button wherever the keyboard is in its window.
void pressWithEscape(QPushButton *button);

// The window's Up, Down, Page Up, Page Down, Home and End scroll the text
// vertically, wherever the keyboard is in the window; Tab keeps its meaning.
void scrollByWindowKeys(QAbstractScrollArea *text);
