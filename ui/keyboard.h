#pragma once

class QMenuBar;
class QPushButton;

// The turn loop played from the keyboard: Space or Enter presses the button that
// has the focus, the focus comes back to it when it is enabled again and nothing
// else of its window took the focus meanwhile, and a frame shows at a glance
// that it has the focus.
void makeKeyboardPlayable(QPushButton *button);

// A menu closed with Escape hands the keyboard back to the window's focus
// widget instead of leaving it on a menu bar with nothing highlighted.
void returnKeyboardFromMenus(QMenuBar *bar);
