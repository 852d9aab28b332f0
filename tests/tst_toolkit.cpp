/*
 * Exercises the control layer below the game: colours, timers, menus, shapes, painting, window
 * creation, message boxes and the random source. Some tests put a single control on a bare
 * QWidget, some build the TfProbe window from probeDescription() through an Application, and the
 * painting tests run the real game. TfProbe passes its events on to callbacks that a test sets,
 * and notes during its creation handler how far construction has come. A watchdog made before each
 * test guards against a message box left open, and cleanup() drops it and clears the shared probe
 * pointer.
 */
#include "testmain.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/memo.h"
#include "ui/menuitem.h"
#include "ui/messagebox.h"
#include "ui/shape.h"
#include "ui/text.h"
#include "ui/timer.h"
#include "velmoragame.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

// A window class of the tests', with a description the tests add and a
// handler table they choose.
class TfProbe : public Form
{
public:
    explicit TfProbe(Application &application) : Form(application) {}
    const char *className() const override { return "TfProbe"; }

    // Null at first and handed to the binder by reference in declare(). The names given there must
    // match those in probeDescription().
    Shape *shProbe = nullptr;
    Button *btProbe = nullptr;
    MenuItem *mProbe = nullptr;
    Timer *tiProbe = nullptr;

    // A derived class can switch this off in its constructor body: Form's constructor cannot reach
    // this class's declare() by virtual call, so the flag is read only once construction is over.
    bool declareButtonHandler = true;
    // Both flags are set by created() and stay false if the creation handler never runs, so a
    // handler that is skipped fails the test too.
    bool referenceAssignedAtCreation = false;
    bool controlsBuiltAtCreation = false;
    // A test sets only the callbacks it needs. The handlers below test for an empty one first,
    // because calling an empty std::function throws.
    std::function<void(Object *, MouseButton)> onShape;
    std::function<void(Object *)> onMenu;
    std::function<void(Object *)> onTimer;

protected:
    // Defined further down, after the static probe pointer that it compares itself with.
    void created();
    void declare(FormBinder &binder) override
    {
        binder.field("shProbe", shProbe);
        binder.field("btProbe", btProbe);
        binder.field("mProbe", mProbe);
        binder.field("tiProbe", tiProbe);
        binder.handler("ProbeCreate", &TfProbe::ProbeCreate);
        binder.handler("shProbeMouseDown", &TfProbe::shProbeMouseDown);
        // Left out, the description still names btProbeClick, which gives
        // bindingToAnUnknownHandlerIsRefused() its mismatch.
        if (declareButtonHandler)
            binder.handler("btProbeClick", &TfProbe::btProbeClick);
        binder.handler("mProbeClick", &TfProbe::mProbeClick);
        binder.handler("tiProbeTimer", &TfProbe::tiProbeTimer);
    }

private:
    void ProbeCreate(Object *) { created(); }
    void shProbeMouseDown(Object *s, MouseButton b, unsigned, int, int)
    {
        // The shift state and the coordinates are dropped; the tests look at the sender and the
        // button only.
        if (onShape)
            onShape(s, b);
    }
    // Does nothing, but has to exist so that the button's binding in the description finds a
    // handler.
    void btProbeClick(Object *) {}
    void mProbeClick(Object *s)
    {
        if (onMenu)
            onMenu(s);
    }
    void tiProbeTimer(Object *s)
    {
        if (onTimer)
            onTimer(s);
    }
};

static const FormDescription &probeDescription()
{
    // Static, because Application is given pointers to descriptions and the object must outlive
    // each Application built from it. Repeated calls return the same object. The circle covers 20
    // to 119 both ways, so the window's point (70, 70) is its centre, which the press tests use.
    static const FormDescription description{
        "TfProbe",
        "Probe",
        30,
        40,
        400,
        300,
        unsigned(BorderIcon::SystemMenu),
        {nullptr, 17},
        "ProbeCreate",
        {
            {"shProbe", ControlKind::Circle, 20, 20, 100, 100, "", clRed, cfNone, -1, {}, "shProbeMouseDown"},
            {"btProbe", ControlKind::Button, 200, 200, 80, 30, "Go", clDefault, cfTabStop, 0, {}, "btProbeClick"},
        },
        nullptr,
        {
            {"mMenu", nullptr, "Menu"},
            {"mProbe", "mMenu", "Probe", false, true, "mProbeClick", true},
        },
        {{"tiProbe", 100, false, "tiProbeTimer"}},
    };
    return description;
}

// The probe window's reference, as the program holds its own windows': cleared after every test.
static TfProbe *probe = nullptr;

void TfProbe::created()
{
    // True only if createForm() stored the new window in the caller's variable before the creation
    // handler ran. A test that passes a variable other than probe leaves it false.
    referenceAssignedAtCreation = probe == this;
    // Asks for the description's colour as well as for the object, so a control that exists but
    // has not been set up yet does not count.
    controlsBuiltAtCreation = shProbe && shProbe->brushColor() == clRed;
}

// The slots share nothing but the watchdog and the static probe pointer, and both are renewed or
// cleared around each of them and around each data row.
class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_watchdog = std::make_unique<ModalWatchdog>(); }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test as well, so the next test starts with a null
        // probe in that case too.
        m_watchdog.reset();
        probe = nullptr;
    }

    void brushColourReadsBackBitForBit();
    void editDefaultColourRestoresTheDefaultBackground();
    void switchingATimerOn_data();
    void switchingATimerOn();
    void menuItemNeverSetsItsOwnCheckMark();
    void shapeTakesPressesOfAnyButtonAnywhereInItsSquare();
    void hiddenShapeIgnoresAPressOnItsParentAtItsPlace();
    void aGraphicControlsChangeRepaintsOnlyItsRectangle_data();
    void aGraphicControlsChangeRepaintsOnlyItsRectangle();
    void aTurnStartIsOnePaintOfTheClientArea();
    void windowClassWithoutDescriptionFailsWhenOneIsRequired();
    void bindingToAnUnknownHandlerIsRefused();
    void aSecondDescriptionOfAWindowClassIsRefused();
    void memoTakesItsLinesFromItsDescription_data();
    void memoTakesItsLinesFromItsDescription();
    void referenceIsAssignedBeforeTheCreationHandlerRuns();
    void firstWindowIsTheMainWindowAndOnlyItsClosingEndsTheProgram();
    void messageBoxIsModalAndTimersTickUnderIt();
    void integerAsDecimalText();
    void drawsBelowNAreUniform();
    void seedFollowsTheTickCount();
    void aBoxLeftOpenIsClosedAndNamed();

private:
    std::unique_ptr<ModalWatchdog> m_watchdog;
};

void TestToolkit::brushColourReadsBackBitForBit()
{
    QWidget parent;
    Shape shape("shape", ShapeKind::Circle, &parent);
    // 0x12345678 uses the top byte, for which a red-green-blue value of 24 bits has no room. It
    // comes back whole only if the shape keeps the number itself and not a converted colour.
    for (TColor color :
         {TColor(0x0000FF), TColor(0x00FFFFFF), TColor(0x00000000), TColor(0x7FFF00), TColor(0x12345678), clDefault}) {
        shape.setBrushColor(color);
        QCOMPARE(shape.brushColor(), color);
    }
}

void TestToolkit::editDefaultColourRestoresTheDefaultBackground()
{
    QWidget parent;
    Edit edit("edit", &parent);
    // An untouched line edit supplies the default background, since that colour depends on the
    // palette in force and cannot be written down here.
    QLineEdit fresh(&parent);
    const QColor defaultBase = fresh.palette().color(QPalette::Base);
    auto *line = lineEditOf(&edit);
    edit.setColor(clLime);
    QCOMPARE(line->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(edit.color(), clLime);
    edit.setColor(clCream);
    QCOMPARE(line->palette().color(QPalette::Base), QColor(255, 251, 240));
    edit.setColor(clDefault);
    QCOMPARE(line->palette().color(QPalette::Base), defaultBase);
    // Reads back as clDefault, not as the colour it stands for on screen, so the layer has to
    // remember the choice apart from the palette.
    QCOMPARE(edit.color(), clDefault);
}

void TestToolkit::switchingATimerOn_data()
{
    QTest::addColumn<bool>("offFirst");
    QTest::newRow("on while on keeps its interval") << false;
    QTest::newRow("off and on again starts a fresh interval") << true;
}

// Intervals are long here so that a loaded machine cannot blur the difference
// between an interval that goes on and one that starts afresh.
void TestToolkit::switchingATimerOn()
{
    // The timer runs for 1000 of its 2000 ms before the switch. If the interval goes on, the tick
    // follows about 1000 ms after the switch; if it starts afresh, about 2000 ms. The limits 1700
    // and 1950 lie between the two cases or close to the second.
    QFETCH(bool, offFirst);
    // Owned by a widget, as a window owns its timers: the tests find it there.
    QWidget owner;
    Timer timer("timer", &owner);
    timer.setInterval(2000);
    // Made before the timer is enabled, so that no tick can be missed.
    QSignalSpy ticks(qtimerOf(&timer), &QTimer::timeout);
    timer.setEnabled(true);
    QTest::qWait(1000);
    QElapsedTimer sinceSwitch;
    sinceSwitch.start();
    if (offFirst) {
        timer.setEnabled(false);
        QVERIFY(!timer.enabled());
    }
    timer.setEnabled(true);
    QVERIFY(timer.enabled());
    // wait() returns at the next tick, or false after 4000 ms, which leaves room for a full new
    // interval of 2000 ms.
    QVERIFY(ticks.wait(4000));
    if (offFirst)
        QVERIFY2(sinceSwitch.elapsed() >= 1950, "off and on again kept the old interval");
    else
        QVERIFY2(sinceSwitch.elapsed() < 1700, "switching on a running timer restarted its interval");
}

void TestToolkit::menuItemNeverSetsItsOwnCheckMark()
{
    Application app(programResourcesAnd(probeDescription()));
    app.createForm(probe);
    QList<bool> seen;
    // Reads the mark inside the handler, because the order matters here: Qt toggles a checkable
    // action before it reports the choice.
    probe->onMenu = [&seen](Object *sender) { seen << static_cast<MenuItem *>(sender)->checked(); };

    QVERIFY(actionOf(probe->mProbe)->isCheckable());
    // Traced: unmarked, the handler sees false and the item stays unmarked; marked by
    // setChecked(true), the next choice shows the handler true and the mark stays. Left to Qt,
    // each choice would flip it.
    actionOf(probe->mProbe)->trigger();
    QVERIFY(!probe->mProbe->checked());
    probe->mProbe->setChecked(true);
    actionOf(probe->mProbe)->trigger();
    QVERIFY(probe->mProbe->checked());
    // The handler sees the mark as it was before the choice.
    QCOMPARE(seen, (QList<bool>{false, true}));
    // The Qt action must agree with the layer, since it is the action that the menu draws.
    QVERIFY(actionOf(probe->mProbe)->isChecked());
}

void TestToolkit::shapeTakesPressesOfAnyButtonAnywhereInItsSquare()
{
    Application app(programResourcesAnd(probeDescription()));
    app.createForm(probe);
    QList<MouseButton> buttons;
    QList<Object *> senders;
    probe->onShape = [&](Object *sender, MouseButton button) {
        buttons << button;
        senders << sender;
    };
    const Shape *circle = probe->shProbe;
    pressControl(circle, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    pressControl(circle, Qt::RightButton, Qt::ShiftModifier, QPoint(1, 1)); // a corner, outside the disc
    // The disc has a radius of 50 around (50, 50). This point is 48 away in both directions, about
    // 68 in a straight line, so it is outside the disc as well.
    pressControl(circle, Qt::MiddleButton, Qt::NoModifier, QPoint(98, 98));
    // One list checks both things: each press arrived exactly once, and in the order made.
    QCOMPARE(buttons, (QList<MouseButton>{MouseButton::Left, MouseButton::Right, MouseButton::Middle}));
    QCOMPARE(senders.first(), static_cast<Object *>(probe->shProbe));
}

namespace {

// The regions that the client area is asked to paint, in order.
class PaintWatch final : public QObject
{
public:
    // Must be destroyed before the widget it watches, as the destructor still calls into that
    // widget. The tests declare it after the game, and locals are destroyed in reverse order.
    explicit PaintWatch(QWidget *watched) : m_watched(watched) { watched->installEventFilter(this); }
    ~PaintWatch() override { m_watched->removeEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees the event before the widget does, so the region is noted as requested,
        // whatever is then drawn.
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        // False lets the event go on to the widget, which paints as usual.
        return false;
    }

private:
    QWidget *m_watched;
};

} // namespace

void TestToolkit::aGraphicControlsChangeRepaintsOnlyItsRectangle_data()
{
    QTest::addColumn<QString>("change");
    // Each row's name is also the command that the test compares with, so renaming a row here
    // means renaming it in the branches too.
    for (const char *change : {"colour", "hidden", "moved", "label disabled"})
        QTest::newRow(change) << change;
}

void TestToolkit::aGraphicControlsChangeRepaintsOnlyItsRectangle()
{
    QFETCH(QString, change);
    VelmoraGame game;
    QVERIFY(game.showMain());
    // Lets the paints caused by showing the window pass before the watch is installed; otherwise
    // they would be counted with the change.
    QTest::qWait(20);
    PaintWatch watch(clientAreaOf(fVelmora));
    Shape *circle = game.right(2, 3);
    // Taken before the change, because a moved circle no longer reports its old place.
    const QRect before = boundsOf(circle);
    QRegion expected(before);
    if (change == "colour") {
        circle->setBrushColor(clLime);
    } else if (change == "hidden") {
        circle->setVisible(false);
    } else if (change == "moved") {
        circle->setLeft(circle->left() + 7);
        // A move has to repaint both places, the old one to clear it and the new one to draw it.
        // Shifted by 7, the two overlap and join into a rectangle 7 pixels wider than the
        // circle's.
        expected += boundsOf(circle);
    } else {
        // The row left over, "label disabled": it enables laTime2 and expects the label's
        // rectangle in place of the circle's.
        fVelmora->laTime2->setEnabled(true);
        expected = QRegion(boundsOf(fVelmora->laTime2));
    }
    // Qt delivers a requested repaint through the event loop, so the test has to keep that running
    // until the paint arrives.
    QTRY_VERIFY(!watch.regions.isEmpty());
    QCOMPARE(watch.regions.size(), 1);
    // Equality, not containment: a repaint larger than needed fails as well.
    QCOMPARE(watch.regions.first(), expected);
}

// Fifty new colours are one paint event of the client area, for the two grids.
void TestToolkit::aTurnStartIsOnePaintOfTheClientArea()
{
    VelmoraGame game;
    QVERIFY(game.showMain());
    QTest::qWait(20);
    PaintWatch watch(clientAreaOf(fVelmora));
    game.scriptTurn(5, 4, 0, 2, 3);
    fVelmora->btStartClick(fVelmora->btStart);
    QTRY_VERIFY(!watch.regions.isEmpty());
    // Gives a second paint event time to arrive; without this wait a late one would escape the
    // count.
    QTest::qWait(20);
    QCOMPARE(watch.regions.size(), 1);
    // The single paint must reach both grids, the left one from x = 10 and the right one from x =
    // 560.
    QVERIFY(watch.regions.first().contains(QRect(10, 10, 480, 480)));
    QVERIFY(watch.regions.first().contains(QRect(560, 10, 480, 480)));
}

void TestToolkit::hiddenShapeIgnoresAPressOnItsParentAtItsPlace()
{
    Application app(programResourcesAnd(probeDescription()));
    app.createForm(probe);
    probe->show();
    int presses = 0;
    probe->onShape = [&](Object *, MouseButton) { ++presses; };
    // The first press proves that this point does hit the circle. Without it, the unchanged count
    // after hiding would say nothing.
    VelmoraGame::pressAt(probe, QPoint(70, 70));
    QCOMPARE(presses, 1);
    probe->shProbe->setVisible(false);
    QVERIFY(!probe->shProbe->visible());
    VelmoraGame::pressAt(probe, QPoint(70, 70));
    QCOMPARE(presses, 1);
    // Hidden, it keeps its place, size and colour.
    QCOMPARE(QRect(probe->shProbe->left(), probe->shProbe->top(), probe->shProbe->width(), probe->shProbe->height()),
             QRect(20, 20, 100, 100));
    // Hiding must not touch the other properties, which are still read back while the circle is
    // invisible.
    QCOMPARE(probe->shProbe->brushColor(), clRed);
}

void TestToolkit::windowClassWithoutDescriptionFailsWhenOneIsRequired()
{
    Application app;
    TfNoDescription *window = nullptr;
    app.setRequireDerivedFormResource(true);
    QVERIFY_THROWS_EXCEPTION(FormError, app.createForm(window));
    // A failed creation leaves no trace: the caller's pointer stays null and the Application has
    // not taken the window as its main one.
    QVERIFY(window == nullptr);
    QVERIFY(app.mainForm() == nullptr);

    createEmptyForm(app, window);
    QVERIFY(window != nullptr);
    // A window created without a description has an empty client area: there was nothing to build
    // controls from.
    QVERIFY(clientAreaOf(window)->children().isEmpty());
}

void TestToolkit::bindingToAnUnknownHandlerIsRefused()
{
    // The description binds btProbeClick, which this window does not declare.
    class TfProbeWithoutClick : public TfProbe
    {
    public:
        // className() is inherited and still answers "TfProbe", so the probe's description applies
        // to this class, with its binding to the handler withheld here.
        explicit TfProbeWithoutClick(Application &application) : TfProbe(application) { declareButtonHandler = false; }
    };
    Application app(programResourcesAnd(probeDescription()));
    TfProbeWithoutClick *window = nullptr;
    // Caught by hand because the message matters: it must name the missing handler, or the mistake
    // would be hard to find in a long description.
    try {
        app.createForm(window);
        QFAIL("a binding to an unknown handler was accepted");
    } catch (const FormError &error) {
        QVERIFY2(QString(error.what()).contains("btProbeClick"), error.what());
    }
    QVERIFY(window == nullptr);
}

void TestToolkit::aSecondDescriptionOfAWindowClassIsRefused()
{
    std::vector<const FormDescription *> twice = programResourcesAnd(probeDescription());
    // The very same object a second time: even an identical description counts as a duplicate.
    twice.push_back(&probeDescription());
    QVERIFY_THROWS_EXCEPTION(FormError, Application{twice});
    // The program's own descriptions count as any other.
    FormDescription another = probeDescription();
    // A copy under the name of the game's main window, to clash with a description that
    // programResourcesAnd() brings along.
    another.className = "TfVelmora";
    QVERIFY_THROWS_EXCEPTION(FormError, Application{programResourcesAnd(another)});
    // The counterpart: given once, the description is accepted and used, as the caption "Probe"
    // shows.
    Application app(programResourcesAnd(probeDescription()));
    app.createForm(probe);
    QCOMPARE(QString::fromStdString(probe->caption()), QString("Probe"));
}

void TestToolkit::memoTakesItsLinesFromItsDescription_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");

    // An empty text means no lines at all, not one empty line.
    QTest::newRow("no text") << QByteArray("") << QStringList();
    QTest::newRow("one line") << QByteArray("one") << QStringList{"one"};
    QTest::newRow("two lines") << QByteArray("one\ntwo") << QStringList{"one", "two"};
    // A break ends a line and does not open another, so the last '\n' adds nothing. Between two
    // breaks, as in the next row, an empty line does count.
    QTest::newRow("a closing line break") << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
    QTest::newRow("an empty line between") << QByteArray("one\n\ntwo") << QStringList{"one", "", "two"};
}

void TestToolkit::memoTakesItsLinesFromItsDescription()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);

    class TfMemoProbe : public Form
    {
    public:
        explicit TfMemoProbe(Application &application) : Form(application) {}
        const char *className() const override { return "TfMemoProbe"; }

    protected:
        // Binds no fields, so the test fetches the memo by name through findComponent().
        void declare(FormBinder &) override {}
    };
    // Built anew for each row because the text differs. It is declared before the Application,
    // which holds pointers to descriptions, and so is destroyed after it.
    const FormDescription description{
        "TfMemoProbe",
        "Memo",
        0,
        0,
        300,
        200,
        unsigned(BorderIcon::SystemMenu),
        {nullptr, 17},
        nullptr,
        {{"meProbe", ControlKind::Memo, 10, 10, 200, 100, text.constData(), clDefault, cfReadOnly}},
        nullptr,
        {},
        {},
    };
    Application app(programResourcesAnd(description));
    TfMemoProbe *window = nullptr;
    app.createForm(window);
    auto *memo = dynamic_cast<Memo *>(window->findComponent("meProbe"));
    QVERIFY(memo);
    QStringList seen;
    for (const std::string &line : memo->lines())
        seen << QString::fromStdString(line);
    QCOMPARE(seen, lines);
    // What the box shows: its lines, one after another.
    QCOMPARE(textEditOf(memo)->toPlainText(), lines.join('\n'));
}

void TestToolkit::referenceIsAssignedBeforeTheCreationHandlerRuns()
{
    Application app(programResourcesAnd(probeDescription()));
    app.createForm(probe);
    // Both flags were recorded inside the creation handler. Checking the pointer only now would
    // prove nothing, as it is set in any case once createForm() has returned.
    QVERIFY(probe->referenceAssignedAtCreation);
    QVERIFY(probe->controlsBuiltAtCreation);
}

void TestToolkit::firstWindowIsTheMainWindowAndOnlyItsClosingEndsTheProgram()
{
    Application app(programResourcesAnd(probeDescription()));
    TfProbe *first = nullptr;
    TfProbe *second = nullptr;
    app.createForm(first);
    app.createForm(second);
    // The order of the createForm() calls decides, not the order in which the windows are shown.
    QCOMPARE(app.mainForm(), static_cast<Form *>(first));
    first->show();
    second->show();
    QVERIFY(second->visible());
    second->close();
    QVERIFY(!second->visible());
    // Closing the second window merely hides it: the program goes on, and the same object can be
    // shown again below.
    QVERIFY(!app.terminated());
    second->show();
    QVERIFY(second->visible());
    first->close();
    QVERIFY(app.terminated());
}

void TestToolkit::messageBoxIsModalAndTimersTickUnderIt()
{
    // Owned by a widget, as a window owns its timers: the tests find it there.
    QWidget owner;
    Timer timer("timer", &owner);
    timer.setInterval(20);
    int ticks = 0;
    timer.onTimer = [&ticks](Object *) { ++ticks; };
    timer.setEnabled(true);

    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The pointers are not followed after the box has closed; only their number is used.
    QList<QAbstractButton *> buttons;
    // Starts at -1 so that the last check fails if the callback never runs or leaves early: a
    // QVERIFY inside the lambda returns from the lambda, not from the test.
    int ticksWhileOpen = -1;
    int ticksAtOpen = -1;
    // No event loop runs before MessageDlg(), so this fires inside the box's own loop and takes
    // the count from which ticks under the box are reckoned.
    QTimer::singleShot(0, [&] { ticksAtOpen = ticks; });
    dismissNextBox(
        [&](QMessageBox *box) {
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            QVERIFY(box->isModal());
            ticksWhileOpen = ticks - ticksAtOpen;
        },
        300);
    // Returns only when the box has closed, so the values gathered by the callback are complete
    // from here on.
    MessageDlg("Caption", "Line one\r\nLine two", MessageKind::Warning, mbOK, 0);
    QCOMPARE(caption, QString("Caption"));
    QCOMPARE(text, QString("Line one\r\nLine two"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons.size(), 1);
    // With an interval of 20 ms, three ticks need about 60 ms, a low bar that a slow machine can
    // still meet.
    QVERIFY2(ticksWhileOpen >= 3, qPrintable(QString("only %1 ticks while the box was open").arg(ticksWhileOpen)));
}

void TestToolkit::integerAsDecimalText()
{
    QCOMPARE(QString::fromStdString(IntToStr(0)), QString("0"));
    QCOMPARE(QString::fromStdString(IntToStr(1154)), QString("1154"));
    // The largest 32-bit signed integer, to show that no digit is lost at the upper end.
    QCOMPARE(QString::fromStdString(IntToStr(2147483647)), QString("2147483647"));
    QCOMPARE(QString::fromStdString(IntToStr(-12)), QString("-12"));
}

void TestToolkit::drawsBelowNAreUniform()
{
    SystemRandom random;
    random.randomize();
    for (int n : {1, 2, 3, 5, 6}) {
        std::vector<int> counts(n, 0);
        // Scaled with n so that each value is expected 12000 times, whatever n is. With n = 1 each
        // draw must give 0, and the count is exactly 12000.
        const int draws = 12000 * n;
        for (int i = 0; i < draws; ++i) {
            const int value = random.drawBelow(n);
            // Also guards the line below, which uses the value as an index.
            QVERIFY(value >= 0 && value < n);
            ++counts[value];
        }
        // Six standard deviations either side: a fair source never fails this.
        for (int count : counts)
            QVERIFY2(std::abs(count - 12000) < 6 * 110, qPrintable(QString("n %1: %2").arg(n).arg(count)));
    }
}

namespace {

// Randomizes within one tick of the millisecond count and says which tick it was.
std::uint32_t randomizeWithinOneTick(SystemRandom &random)
{
    // Tries again whenever the tick changed on the way, because it would then be unclear which of
    // the two ticks had seeded the source.
    for (;;) {
        const std::uint32_t before = millisecondTickCount();
        random.randomize();
        if (millisecondTickCount() == before)
            return before;
    }
}

QList<int> firstDraws(SystemRandom &random)
{
    // Draws 24 values below 2^30, so many and so wide that two differently seeded sources have
    // practically no chance of agreeing on all of them. Drawing moves the source on, so it has to
    // be seeded again before another comparison.
    QList<int> draws;
    for (int i = 0; i < 24; ++i)
        draws << random.drawBelow(1 << 30);
    return draws;
}

} // namespace

// Two runs deal different boards because each seeds from the tick at which it
// starts: sources seeded at one tick agree, at different ticks they differ.
void TestToolkit::seedFollowsTheTickCount()
{
    SystemRandom first, second;
    std::uint32_t tick = 0;
    // Both sources must be seeded within one tick. If the count moves in between, the seeds may
    // differ, and the pair is seeded again.
    for (;;) {
        tick = millisecondTickCount();
        first.randomize();
        second.randomize();
        if (millisecondTickCount() == tick)
            break;
    }
    QCOMPARE(firstDraws(first), firstDraws(second));

    const std::uint32_t earlier = randomizeWithinOneTick(first);
    // Spins until the count moves on, so that the second source cannot be seeded from the first
    // one's tick.
    while (millisecondTickCount() == earlier) {
    }
    const std::uint32_t later = randomizeWithinOneTick(second);
    QVERIFY(later != earlier);
    QVERIFY2(firstDraws(first) != firstDraws(second), "sources seeded at different ticks draw alike");
}

void TestToolkit::aBoxLeftOpenIsClosedAndNamed()
{
    QStringList reported;
    // A watchdog of this test's own, beside the one from init(). Its callback collects the reports
    // in a list, so that the test can examine them.
    const ModalWatchdog watchdog(300, [&reported](const QString &message) { reported << message; });
    // Nobody dismisses this box: the watchdog must, or the call never returns.
    MessageDlg("Left open", "Nobody closes this box", MessageKind::Warning, mbOK, 0);
    QCOMPARE(reported.size(), 1);
    // The watchdog keeps the same messages that it hands to the callback.
    QCOMPARE(watchdog.failures(), reported);
    QVERIFY2(reported.first().contains("message box \"Left open\" (\"Nobody closes this box\")"),
             qPrintable(reported.first()));
    // The box must really be gone, not just reported, or it would go on blocking the windows of
    // later tests.
    QVERIFY(!QApplication::activeModalWidget());
}

VELMORA_TEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
