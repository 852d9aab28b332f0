#pragma once

#include "app/startup.h"
#include "commands/fhelp.h"
#include "game/fvelmora.h"
#include "scriptedrandom.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menuitem.h"
#include "ui/qtaccess.h"
#include "ui/shape.h"
#include "ui/timer.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The Qt objects beneath the layer's components, for the tests' eyes and hands.
inline QWidget *widgetOf(const Control *control) { return QtAccess::widget(*control); }
inline QTimer *qtimerOf(const Timer *timer) { return QtAccess::timer(*timer); }
inline QAction *actionOf(const MenuItem *item) { return QtAccess::action(*item); }
inline QWidget *windowOf(const Form *form) { return QtAccess::window(*form); }
inline QWidget *clientAreaOf(const Form *form) { return QtAccess::clientArea(*form); }

// The program's two windows, created as start-up creates them, with a
// scripted random source in place of the seeded one.
struct VelmoraGame {
    Application app;
    ScriptedRandom *script;

    VelmoraGame()
    {
        auto scripted = std::make_unique<ScriptedRandom>();
        script = scripted.get();
        app.setRandom(std::move(scripted));
        createVelmoraWindows(app);
    }
    ~VelmoraGame()
    {
        fVelmora = nullptr;
        fHelp = nullptr;
    }

    TfVelmora &f() const { return *fVelmora; }
    Shape *left(int r, int c) const { return fVelmora->shCircles1(r, c); }
    Shape *right(int r, int c) const { return fVelmora->shCircles2(r, c); }

    // Paints both grids alike in rows and columns 1 to n.
    void paintAll(TColor color, int n = 5) const
    {
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                left(r, c)->setBrushColor(color);
                right(r, c)->setBrushColor(color);
            }
    }

    void tick(int count = 1) const
    {
        for (int i = 0; i < count; ++i)
            fVelmora->tiVelmoraTimer(fVelmora->tiVelmora);
    }

    // The colour draw (0-based) of cell r, c in a board that one attempt
    // balances, for up to 5 colours on either grid size.
    static int patternDraw(int r, int c, int n, int k) { return ((r - 1) * n + (c - 1)) % k; }
    // Scripts one turn start: the family draw (none when familyDraw < 0, for
    // easy colours), one balanced attempt, the differing place, and one colour
    // draw that differs from its partner.
    static void scriptTurn(ScriptedRandom &script, int n, int k, int familyDraw, int row, int column)
    {
        if (familyDraw >= 0)
            script.add(3, familyDraw);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                script.add(k, patternDraw(r, c, n, k));
        script.add(n, row - 1);
        script.add(n, column - 1);
        script.add(k, (patternDraw(row, column, n, k) + 1) % k);
    }
    void scriptTurn(int n, int k, int familyDraw, int row, int column) const
    {
        scriptTurn(*script, n, k, familyDraw, row, column);
    }

    // Presses the right-grid circle as the mouse does.
    void press(int r, int c, MouseButton button = MouseButton::Left) const;
    // Presses at a place of a window's client area, through the window, as a
    // real press arrives: the widget under it, if any, gets it.
    static void pressAt(Form *form, QPoint client, Qt::MouseButton button = Qt::LeftButton);
    // Chooses a menu entry as the player does: the action is triggered.
    static void choose(MenuItem *item) { actionOf(item)->trigger(); }
};

// Closes the modal box that opens next, after running inspect on it.
inline void dismissNextBox(std::function<void(QMessageBox *)> inspect, int afterMs = 0)
{
    QTimer::singleShot(afterMs, [inspect] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (inspect)
            inspect(box);
        if (box)
            box->done(QMessageBox::Ok);
    });
}
