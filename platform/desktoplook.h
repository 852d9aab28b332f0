#pragma once

#include <string>

class QFont;
class QPalette;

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

// Where a desktop's look comes from, as Qt itself tells the desktop.
enum class Desktop { None, Gtk, Kde };
Desktop desktop();

// The QFont Qt's GTK integration makes of a GTK font name ("Cantarell 11",
// "Sans Bold Italic 10"): the size cut to whole points.
QFont gtkFont(const std::string &name);

// Whether the GTK theme of that name is a dark one, as Qt's GTK integration
// decides from the name, GTK_THEME and the dark preference.
bool gtkThemeIsDark(const std::string &theme, bool preferDark);

// Qt's own Fusion palette, light or dark.
QPalette fusionPalette(bool dark);

// Once the toolkit's application object and its style are made, before any
// window: the desktop's look is read and set for the classes it is for, and
// given to each message box and default-font button as it is shown.
void takeDesktopLook();

} // namespace platform
