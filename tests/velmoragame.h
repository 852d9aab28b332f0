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
#include "ui/shape.h"
#include "ui/timer.h"

#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The Qt objects beneath the layer's controls, found through Qt's public
// surface: a window is the main window named after its class, a windowed
// control, timer or menu entry is the child named after it, and a graphic
// control belongs to the client area that lists it. A lookup that finds none,
// or more than one, fails the test.
QWidget *windowOf(const Form *form);
QWidget *clientAreaOf(const Form *form);
// The widget beneath a windowed control; a graphic control (shape, label) has none.
QWidget *widgetOf(const Control *control);
QTimer *qtimerOf(const Timer *timer);
QAction *actionOf(const MenuItem *item);
inline QLineEdit *lineEditOf(const Edit *edit) { return qobject_cast<QLineEdit *>(widgetOf(edit)); }
inline QTextEdit *textEditOf(const Memo *memo) { return qobject_cast<QTextEdit *>(widgetOf(memo)); }
// How many lines a text box shows once wrapped, and whether all of them fit it unscrolled.
int wrappedLineCount(const QTextEdit *box);
bool allTextInView(const QTextEdit *box);

// What a box shows, as text, and the place and size a control has.
inline QString editText(const Edit *edit) { return lineEditOf(edit)->text(); }
inline QRect boundsOf(const Control *control)
{
    return QRect(control->left(), control->top(), control->width(), control->height());
}

// Shapes and labels have no widget: the client area draws them and takes their
// presses. These reach any control through the widget that draws it.
QWidget *hostOf(const Control *control);
// The place of a control within the widget that draws it: the control's own
// rectangle in the client area, or the whole of its own widget.
inline QRect placeOf(const Control *control)
{
    return widgetOf(control) ? QRect(QPoint(), boundsOf(control).size()) : boundsOf(control);
}
// A press at a point of the control (x, y within it), delivered as the mouse does.
inline void pressControl(const Control *control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint within)
{
    QTest::mousePress(hostOf(control), button, modifiers, placeOf(control).topLeft() + within);
}
inline QImage grabOf(const Control *control) { return hostOf(control)->grab(placeOf(control)).toImage(); }
// What a screen reader is given for the control.
QAccessibleInterface *accessibleOfControl(const Control *control);

// The background an edit box shows, sampled far from its text: "lime",
// "default" (what a box of its kind shows in the same state), or the colour's name.
QString shownBackground(const Edit *edit);

// The empty window that no description stands behind.
template <class T>
void createEmptyForm(Application &application, T *&reference)
{
    application.setRequireDerivedFormResource(false);
    application.createForm(reference);
}

// The program's stored descriptions and one of a test's own window class.
inline std::vector<const FormDescription *> programResourcesAnd(const FormDescription &description)
{
    std::vector<const FormDescription *> resources = Application::programFormResources();
    resources.push_back(&description);
    return resources;
}

// A window class with no stored description, which start-up must refuse.
class TfNoDescription : public Form
{
public:
    explicit TfNoDescription(Application &application) : Form(application) {}
    const char *className() const override { return "TfNoDescription"; }

protected:
    void declare(FormBinder &) override {}
};

// The program's two windows, created as start-up creates them, with a
// scripted random source in place of the seeded one (or the run's own source).
struct VelmoraGame {
    enum class Draws { Scripted, System };

    Application app;
    ScriptedRandom *script = nullptr;

    explicit VelmoraGame(Draws draws = Draws::Scripted)
    {
        if (draws == Draws::Scripted) {
            auto scripted = std::make_unique<ScriptedRandom>();
            script = scripted.get();
            app.setRandom(std::move(scripted));
        }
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
    // Shows the main window and waits until the platform has exposed it.
    bool showMain() const;
};

// Closes the modal box that opens next, after running inspect on it.
inline void dismissNextBox(const std::function<void(QMessageBox *)> &inspect, int afterMs = 0)
{
    QTimer::singleShot(afterMs, [inspect] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (inspect)
            inspect(box);
        if (box)
            box->done(QMessageBox::Ok);
    });
}

// What a modal box showed, as the player saw it.
struct BoxSeen {
    bool opened = false;
    QString caption, text, informative, detailed;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::StandardButtons standard;
    QStringList buttons;
    bool checkBox = false;
    QWidget *owner = nullptr;
};

// Chooses a menu entry and reads the box it opens, if any, then closes it.
BoxSeen chooseAndReadBox(MenuItem *entry);

// A guard against hangs, not a measure of speed: a modal box that stays open
// longer than the limit is closed, and the failure names it. Without this a
// fault that leaves a box open would wait for ctest's time-out.
class ModalWatchdog
{
public:
    using Report = std::function<void(const QString &)>;
    // By default a box left open fails the running test function.
    explicit ModalWatchdog(int limitMs = 5000, Report report = {});
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog &) = delete;
    ModalWatchdog &operator=(const ModalWatchdog &) = delete;

    const QStringList &failures() const { return m_failures; }

private:
    void poll();

    int m_limitMs;
    Report m_report;
    QTimer m_poll;
    QPointer<QWidget> m_box;
    QElapsedTimer m_openFor;
    QStringList m_failures;
};

// How a box names itself in a failure: its kind, caption and text.
QString describeBox(const QWidget *box);

// The fixture of the game's test classes: init() makes the two windows as
// start-up does, cleanup() takes them down, and a box left open meanwhile
// fails the test function that left it.
class GameFixture
{
public:
    void start(VelmoraGame::Draws draws = VelmoraGame::Draws::Scripted);
    void stop();
    VelmoraGame &game() const { return *m_game; }
    bool running() const { return m_game != nullptr; }

private:
    std::unique_ptr<ModalWatchdog> m_watchdog;
    std::unique_ptr<VelmoraGame> m_game;
};
