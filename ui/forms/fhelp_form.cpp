#include "ui/formdescription.h"

// The help window: the rules and every menu entry as a fixed text, and Close.
const FormDescription &fHelpDescription()
{
    // One control or menu item a line, as a table.
    // clang-format off
    static const FormDescription description{
        "TfHelp", "Velmora Help", 249, 143, 1076, 541,
        unsigned(BorderIcon::SystemMenu),
        {},
        nullptr,
        {
        {"memoHelp", ControlKind::Memo, 8, 10, 1060, 481,
         "\"Velmora\" is a logic game, the aim being to find (by clicking it in the right grid) the one circle, "
         "that differs in color when comparing the circles at equivalent positions in the two grids. "
         "The idea was found in an earlier freeware game of the same kind; thanks go to its authors.\n"
         "\n"
         "Menu \"Game\".\n"
         "============\n"
         "\n"
         "New.\n"
         "----\n"
         "Start a new game (with counters reset). It is mandatory to click \"New\" to make any settings "
         "changements to become active.\n"
         "\n"
         "Exit.\n"
         "----\n"
         "Exit the application.\n"
         "\n"
         "Menu \"Settings\".\n"
         "================\n"
         "\n"
         "Number of players.\n"
         "------------------\n"
         "Choose between 1- and 2-player game. In 1-player mode, you play so to say against time. In 2-player "
         "mode. the players play (in alternating turns, the name of the actual player being highlighted) against "
         "each other; the one, who (for a couple of rounds made) took the less time to find the different colored "
         "circle, will score.\n"
         "\n"
         "Number of circles.\n"
         "------------------\n"
         "The number of circles in the grids (4x4, 5x5, 6x6, or 8x8). Largely influencies the difficulty of the "
         "game.\n"
         "Please, note that in version 1.0, only 4x4 and 5x5 grids are available.\n"
         "\n"
         "Number of colors.\n"
         "-----------------\n"
         "The number of different colors, the circles may have (3, 4, 5, or 6).\n"
         "\n"
         "Usage of \"easy\" colors.\n"
         "-----------------------\n"
         "Normally all circles have a similar coloration, being all some kind of red, or all some kind of blue or "
         "all some kind of green. If this option is checked, however, easily distinguishable colors will be used; "
         "this may be interresting for children or people having problems with their eyes.\n"
         "\n"
         "Usage of highscore list.\n"
         "------------------------\n"
         "1-player mode option only; previewed for some later version...\n"
         "\n"
         "Scoring by time difference.\n"
         "---------------------------\n"
         "2-player mode option only. In 1-player mode, the score you get, only depends on the time you took to "
         "find the different colored circle. In 2-player mode, the times made by each of them are compared and "
         "the one who took the less time will score. If this option is unchecked, scoring is simply done by 1 "
         "point for each game won; if it is checked, the player, who won, gets its score increased by a nmber "
         "depending on the difference of time the players took to find the circle.\n"
         "\n"
         "Note: Clicking a bad circle (circle, having the same color in both grids) will result in a time "
         "penality (actually set to 15 seconds).\n"
         "\n"
         "Menu \"Help\".\n"
         "============\n"
         "\n"
         "Help.\n"
         "-----\n"
         "Display of \"Velmora\" help text (this document).\n"
         "\n"
         "About.\n"
         "------\n"
         "Display of \"Velmora\" version, author and date-written info. "
         "The About box also credits the earlier game that inspired this one.",
         clDefault, cfReadOnly | cfWordWrap | cfVerticalScrollAsNeeded | cfScrollByWindowKeys, 1,
         {"Consolas", 15, true}, nullptr, "Help text"},
        {"btClose", ControlKind::Button, 974, 504, 94, 31, "Close", clDefault, cfTabStop | cfDesktopLook | cfCancel, 0,
         {}, "btCloseClick"},
        },
        nullptr,
        {},
        {},
    };
    // clang-format on
    return description;
}
