#pragma once

#include "ui/form.h"

#include <array>
#include <cassert>
#include <cstdint>

class Button;
class Edit;
class Label;
class MainMenu;
class Memo;
class MenuItem;
class Shape;
class Timer;

// References to the circles of one grid, indexed [row, column] from 1 to 8;
// rows and columns 1 to 5 hold circles, the rest stay empty.
class CircleGrid
{
public:
    static constexpr int kSide = 8;
    Shape *operator()(int row, int column) const { return m_cells[index(row, column)]; }
    Shape *&operator()(int row, int column) { return m_cells[index(row, column)]; }

private:
    static std::size_t index(int row, int column)
    {
        assert(row >= 1 && row <= kSide && column >= 1 && column <= kSide);
        return static_cast<std::size_t>(row - 1) * kSide + static_cast<std::size_t>(column - 1);
    }
    std::array<Shape *, static_cast<std::size_t>(kSide) * kSide> m_cells{};
};

// The circles of one grid, in reading order: X(grid, nn) for each two-digit number nn.
// clang-format off
#define VELMORA_CIRCLES(X, grid) \
    X(grid, 01) X(grid, 02) X(grid, 03) X(grid, 04) X(grid, 05) \
    X(grid, 06) X(grid, 07) X(grid, 08) X(grid, 09) X(grid, 10) \
    X(grid, 11) X(grid, 12) X(grid, 13) X(grid, 14) X(grid, 15) \
    X(grid, 16) X(grid, 17) X(grid, 18) X(grid, 19) X(grid, 20) \
    X(grid, 21) X(grid, 22) X(grid, 23) X(grid, 24) X(grid, 25)
// clang-format on

// The main window and the game record it carries.
class TfVelmora : public Form
{
public:
    explicit TfVelmora(Application &application) : Form(application) {}
    const char *className() const override { return "TfVelmora"; }

    MainMenu *mMenu = nullptr;
    MenuItem *mGame = nullptr, *mGameNew = nullptr, *mGameExit = nullptr;
    MenuItem *mSettings = nullptr, *mSettingsPlayers = nullptr;
    MenuItem *mSettingsPlayers1 = nullptr, *mSettingsPlayers2 = nullptr;
    MenuItem *mSettingsCircles = nullptr, *mSettingsCircles4 = nullptr, *mSettingsCircles5 = nullptr;
    MenuItem *mSettingsCircles6 = nullptr, *mSettingsCircles8 = nullptr;
    MenuItem *mSettingsColors = nullptr, *mSettingsColors3 = nullptr, *mSettingsColors4 = nullptr;
    MenuItem *mSettingsColors5 = nullptr, *mSettingsColors6 = nullptr, *mSettingsColorsEasy = nullptr;
    MenuItem *MenuItem1 = nullptr, *mSettingsHighScores = nullptr, *mSettingsTScoring = nullptr;
    MenuItem *mHelp = nullptr, *mHelpHelp = nullptr, *mHelpAbout = nullptr;

#define VELMORA_CIRCLE_FIELD(grid, nn) Shape *shCircle##grid##nn = nullptr;
    Shape *Shape1 = nullptr;
    VELMORA_CIRCLES(VELMORA_CIRCLE_FIELD, 1)
    Shape *Shape2 = nullptr;
    VELMORA_CIRCLES(VELMORA_CIRCLE_FIELD, 2)
#undef VELMORA_CIRCLE_FIELD

    Label *Label1 = nullptr, *Label3 = nullptr, *laTime2 = nullptr, *laScore2 = nullptr;
    Edit *edName1 = nullptr, *edName2 = nullptr, *edTime1 = nullptr, *edTime2 = nullptr;
    Edit *edScore1 = nullptr, *edScore2 = nullptr;
    Memo *Memo1 = nullptr;
    Button *btStart = nullptr;
    Timer *tiVelmora = nullptr;

    // Event handlers, bound by name from the stored description. The menu
    // commands are defined in commands/.
    void FormCreate(Object *Sender);
    void btStartClick(Object *Sender);
    void tiVelmoraTimer(Object *Sender);
#define VELMORA_CIRCLE_HANDLER(grid, nn) \
    void shCircle##grid##nn##MouseDown(Object *Sender, MouseButton Button, unsigned Shift, int X, int Y);
    VELMORA_CIRCLES(VELMORA_CIRCLE_HANDLER, 2)
#undef VELMORA_CIRCLE_HANDLER
    void mGameNewClick(Object *Sender);
    void mGameExitClick(Object *Sender);
    void mSettingsPlayers1Click(Object *Sender);
    void mSettingsPlayers2Click(Object *Sender);
    void mSettingsCircles4Click(Object *Sender);
    void mSettingsCircles5Click(Object *Sender);
    void mSettingsCircles6Click(Object *Sender);
    void mSettingsCircles8Click(Object *Sender);
    void mSettingsColors3Click(Object *Sender);
    void mSettingsColors4Click(Object *Sender);
    void mSettingsColors5Click(Object *Sender);
    void mSettingsColors6Click(Object *Sender);
    void mSettingsColorsEasyClick(Object *Sender);
    void mSettingsHighScoresClick(Object *Sender);
    void mSettingsTScoringClick(Object *Sender);
    void mHelpHelpClick(Object *Sender);
    void mHelpAboutClick(Object *Sender);

    // The game record. Public so that the plain routines and the tests reach it
    // as the handlers do.
    std::int32_t iPlayers = 0;
    std::int32_t iCircles = 0;
    std::int32_t iColors = 0;
    std::int32_t iDiffRow = 0;
    std::int32_t iDiffCol = 0;
    std::int32_t iPlayer = 0;
    std::int32_t iScore1 = 0;
    std::int32_t iScore2 = 0;
    double rTime1 = 0.0;
    double rTime2 = 0.0;
    double rPenalty = 0.0;
    CircleGrid shCircles1;
    CircleGrid shCircles2;

protected:
    void declare(FormBinder &binder) override;

private:
    // Every right-grid circle's handler: number is its place in reading order, 1 to 25.
    void rightCircleMouseDown(int number);
};

extern TfVelmora *fVelmora;
