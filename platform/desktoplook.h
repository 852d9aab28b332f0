#pragma once

// The desktop's own look where nothing of the game's is stored: its interface
// font (face and size, at its density) and its light or dark colours for the
// menus, the menu bar, the message boxes and the buttons that show the
// application's default font (the help window's Close), as a plain Qt program
// with the desktop's usual Qt integration shows them. Only what the desktop
// publishes is read: XSETTINGS on the display connection Qt has (GNOME, Xfce,
// MATE, Cinnamon; GTK's settings.ini where no settings manager runs) and
// kdeglobals (KDE Plasma); no other toolkit, plug-in or bus is reached. The
// application's own font and palette, and so both stored windows, stay those
// of a plain session.
namespace platform {

// Once the toolkit's application object and its style are made, before any
// window: the desktop's look is read and set for the classes it is for, and
// given to each message box and default-font button as it is shown.
void takeDesktopLook();

} // namespace platform
