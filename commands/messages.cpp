/*
 * Builds the wording of the unavailable-feature warning and the about box, apart from the dialogs
 * that show it, so either text can be had without opening a window.
 */
#include "commands/messages.h"
#include "game/fvelmora.h"
#include "ui/messagebox.h"

std::string FeatureUnavailableText(int feature)
{
    const char *phrase = "";
    switch (feature) {
    case 0: phrase = "The highscore list feature"; break;
    case 1: phrase = "The 6x6 circles grid"; break;
    case 2: phrase = "The 8x8 circles grid"; break;
    }
    // The std::string wrapper is needed because two character pointers cannot be added. Feature 1
    // gives "The 6x6 circles grid is not implemented in Velmora version 1.0".
    return std::string(phrase) + " is not implemented in Velmora version 1.0";
}

void FeatureUnavailable(int feature)
{
    MessageDlg("Feature unavailable", FeatureUnavailableText(feature), MessageKind::Warning, mbOK, 0);
}

std::string AboutText()
{
    return std::string("Logic game: Find the different colored circle.\r\n")
           + "The idea was found in an earlier freeware game of visual attention.\r\n"
           + "Thanks go to the authors of that game for the inspiration.\r\n\r\n"
           + "Velmora version 1.0, by the Velmora authors, December 2026.";
}

void TfVelmora::mHelpAboutClick(Object *)
{
    MessageDlg("About \"Velmora\"", AboutText(), MessageKind::Information, mbOK, 0);
}
