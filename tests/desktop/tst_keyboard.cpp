#include "game/palette.h"
#include "testmain.h"
#include "ui/graphichost.h"
#include "velmoragame.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The turn loop from the keyboard: the focus on Start/Next, coming back after
// each find, Space and Enter pressing it, a frame that shows it, and menus that
// give the keyboard back when closed. And the circles from the keyboard: the
// arrows move a cursor over the right grid while a turn runs, Space or Enter
// picks the circle under it, F10 opens the menus, and the help window closes
// from the keyboard.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonHasTheFocusAtLaunch();
    void keyStartsATurnAndTheFocusComesBackAfterTheFind_data();
    void keyStartsATurnAndTheFocusComesBackAfterTheFind();
    void focusComesBackAfterNewDuringATurn();
    void aClickInANameBoxKeepsTheFocusThere();
    void enterInANameBoxDoesNotPressTheButton();
    void keysDoNothingWhileTheButtonIsDisabled();
    void escapeOnAMouseOpenedMenuGivesTheKeyboardBack_data();
    void escapeOnAMouseOpenedMenuGivesTheKeyboardBack();
    void menusHaveNoShortcutsAndNoAccessKeys();
    void focusFrameShowsInsideTheButtonsOwnBounds();
    void helpWindowsCloseButtonStaysAnOrdinaryButton();

    void theBoardTakesTheKeyboardAtTheFirstArrowOfATurn();
    void arrowsMoveTheCursorAndStopAtTheEdges_data();
    void arrowsMoveTheCursorAndStopAtTheEdges();
    void spaceOrEnterPicksTheCircleAsALeftPressDoes_data();
    void spaceOrEnterPicksTheCircleAsALeftPressDoes();
    void theCursorFrameIsDrawnInsideItsCircleAndGoesWithoutATrace();
    void theCursorFrameStandsOutOnEveryColour_data();
    void theCursorFrameStandsOutOnEveryColour();
    void aPlayerWhoOnlyUsesTheMouseMeetsNoCursor();
    void f10OpensTheFirstMenuForTheArrowsAndReturn();
    void altStillPutsTheMenuBarInKeyboardMode_data();
    void altStillPutsTheMenuBarInKeyboardMode();
    void altLightsTheFirstTitleAsF10Does_data();
    void altLightsTheFirstTitleAsF10Does();
    void helpWindowsCloseIsReachedWithTabAndPressedWithSpace();
    void helpTextScrollsByKeysWhileCloseHasTheKeyboard_data();
    void helpTextScrollsByKeysWhileCloseHasTheKeyboard();
    void escapeClosesTheHelpWindowAsCloseDoes();
    void theMainWindowHasTheKeyboardAgainAfterABoxOrTheHelpWindow();

private:
    QPushButton *button() const { return static_cast<QPushButton *>(widgetOf(m_game->f().btStart)); }
    QWindow *windowHandle() const { return windowOf(&m_game->f())->windowHandle(); }
    GraphicHost *board() const { return static_cast<GraphicHost *>(clientAreaOf(&m_game->f())); }
    // The scripted board of the next turn: 5 x 5, 4 colours, the differing circle at 2, 3.
    void scriptTurn() const { m_game->scriptTurn(5, 4, 0, 2, 3); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(windowHandle(), k, modifiers);
    }
    // Arrow keys by their initials: "RRD" is Right, Right, Down.
    void arrows(const QString &keys) const;
    // Where the cursor stands, as "row r, column c" of the right grid, or "nowhere".
    QString cursorPlace() const;
    // A new game of n x n circles, as the player chooses it.
    void newGame(int n) const;
    // The focus on Start/Next, as start-up leaves it; during a turn, that turn
    // started from the keyboard, and so nothing with the keyboard.
    void readyFromTheKeyboard(bool duringATurn) const;

    std::unique_ptr<VelmoraGame> m_game;
};

void TestKeyboard::readyFromTheKeyboard(bool duringATurn) const
{
    QTRY_COMPARE(QApplication::focusWidget(), button());
    if (!duringATurn)
        return;
    scriptTurn();
    key(Qt::Key_Space);
    QVERIFY(!m_game->f().btStart->enabled());
}

void TestKeyboard::init()
{
    m_game = std::make_unique<VelmoraGame>();
    m_game->app.mainForm()->show();
    QVERIFY(QTest::qWaitForWindowActive(windowOf(&m_game->f())));
}

void TestKeyboard::cleanup()
{
    // Every scripted turn was started, and no other.
    QVERIFY2(m_game->script->error().isEmpty(), qPrintable(m_game->script->error()));
    QCOMPARE(m_game->script->remaining(), std::size_t(0));
    m_game.reset();
}

void TestKeyboard::buttonHasTheFocusAtLaunch()
{
    QTRY_COMPARE(QApplication::focusWidget(), button());
    QVERIFY(!button()->autoDefault());
    QVERIFY(!button()->isDefault());
}

void TestKeyboard::keyStartsATurnAndTheFocusComesBackAfterTheFind_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter;
}

void TestKeyboard::keyStartsATurnAndTheFocusComesBackAfterTheFind()
{
    QFETCH(Qt::Key, key);
    TfVelmora &f = m_game->f();
    QTRY_COMPARE(QApplication::focusWidget(), button());
    for (int turn = 1; turn <= 3; ++turn) {
        scriptTurn();
        this->key(key);
        QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Next"));
        QVERIFY2(!f.btStart->enabled(), "the key did not start a turn");
        QVERIFY(f.tiVelmora->enabled());
        QVERIFY(QApplication::focusWidget() != button());

        m_game->press(2, 3);
        QVERIFY(f.btStart->enabled());
        QCOMPARE(QApplication::focusWidget(), button());
        QCOMPARE(f.iScore1 > 0, true);
    }
}

void TestKeyboard::focusComesBackAfterNewDuringATurn()
{
    scriptTurn();
    key(Qt::Key_Space);
    QVERIFY(!m_game->f().btStart->enabled());
    VelmoraGame::choose(m_game->f().mGameNew);
    QVERIFY(m_game->f().btStart->enabled());
    QCOMPARE(QApplication::focusWidget(), button());
}

void TestKeyboard::aClickInANameBoxKeepsTheFocusThere()
{
    TfVelmora &f = m_game->f();
    scriptTurn();
    key(Qt::Key_Space);
    QWidget *name = widgetOf(f.edName1);
    QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(QApplication::focusWidget(), name);
    m_game->press(2, 3);
    QVERIFY(f.btStart->enabled());
    QCOMPARE(QApplication::focusWidget(), name);
    // Space types into the box; it starts nothing.
    key(Qt::Key_End);
    key(Qt::Key_Space);
    QVERIFY(f.btStart->enabled());
    QVERIFY(!f.tiVelmora->enabled());
    QCOMPARE(static_cast<QLineEdit *>(name)->text(), QString("Player 1 "));
    // Tab takes the keyboard back to the one tab stop.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button());
}

void TestKeyboard::enterInANameBoxDoesNotPressTheButton()
{
    TfVelmora &f = m_game->f();
    QWidget *name = widgetOf(f.edName1);
    QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(QApplication::focusWidget(), name);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
        key(k);
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Start"));
    QVERIFY(!f.tiVelmora->enabled());
}

void TestKeyboard::keysDoNothingWhileTheButtonIsDisabled()
{
    TfVelmora &f = m_game->f();
    scriptTurn();
    key(Qt::Key_Space);
    // A second press would be a second turn start, asking for draws the script does not hold.
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        key(k);
    QVERIFY(!f.btStart->enabled());
    QVERIFY(f.tiVelmora->enabled());
}

void TestKeyboard::escapeOnAMouseOpenedMenuGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("duringATurn");
    QTest::newRow("Game, between turns") << "Game" << false;
    QTest::newRow("Settings, between turns") << "Settings" << false;
    QTest::newRow("Help, during a turn") << "Help" << true;
}

void TestKeyboard::escapeOnAMouseOpenedMenuGivesTheKeyboardBack()
{
    QFETCH(QString, menu);
    QFETCH(bool, duringATurn);
    TfVelmora &f = m_game->f();
    QMenuBar *bar = static_cast<QMainWindow *>(windowOf(&f))->menuBar();
    QAction *title = nullptr;
    for (QAction *action : bar->actions())
        if (action->text() == menu)
            title = action;
    if (!title || !title->menu())
        QFAIL(qPrintable(menu + " is no menu of the bar"));
    if (duringATurn) {
        scriptTurn();
        key(Qt::Key_Space);
    }

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    QTRY_VERIFY(title->menu()->isVisible());
    QTest::keyClick(title->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!title->menu()->isVisible());
    // Qt's own handling leaves the menu bar with the keyboard here.
    QTRY_VERIFY(windowOf(&f)->focusWidget() != bar);
    QVERIFY(!QApplication::activePopupWidget());
    // The offscreen platform keeps a closed popup active; a desktop gives the
    // activation back to the window, as this does.
    windowOf(&f)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(windowOf(&f)));

    if (duringATurn) {
        QCOMPARE(windowOf(&f)->focusWidget(), nullptr);
        m_game->press(2, 3);
    }
    QTRY_COMPARE(QApplication::focusWidget(), button());
    // The next Space is the button's: a turn starts, no menu opens.
    scriptTurn();
    key(Qt::Key_Space);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!f.btStart->enabled());
    QVERIFY(f.tiVelmora->enabled());
}

void TestKeyboard::menusHaveNoShortcutsAndNoAccessKeys()
{
    QMenuBar *bar = static_cast<QMainWindow *>(windowOf(&m_game->f()))->menuBar();
    QList<QAction *> pending = bar->actions();
    int seen = 0;
    while (!pending.isEmpty()) {
        QAction *action = pending.takeFirst();
        ++seen;
        const QByteArray what = action->text().toUtf8();
        QVERIFY2(action->shortcut().isEmpty(), what);
        QVERIFY2(action->shortcuts().isEmpty(), what);
        QVERIFY2(!action->text().contains('&'), what);
        QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), what);
        if (QMenu *menu = action->menu())
            pending += menu->actions();
    }
    // Every item of the menu tree, the separator included.
    QCOMPARE(seen, 24);
}

void TestKeyboard::focusFrameShowsInsideTheButtonsOwnBounds()
{
    const QRect stored(1354, 459, 100, 31);
    QTRY_COMPARE(QApplication::focusWidget(), button());
    QCOMPARE(button()->geometry(), stored);
    const QImage focused = button()->grab().toImage();

    button()->clearFocus();
    QVERIFY(!button()->hasFocus());
    QCOMPARE(button()->geometry(), stored);
    const QImage unfocused = button()->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());

    // Just inside the edge, all round, the ring is in the highlight colour.
    const QColor highlight = button()->palette().color(QPalette::Active, QPalette::Highlight);
    auto near = [&highlight](QColor c) {
        return qAbs(c.red() - highlight.red()) + qAbs(c.green() - highlight.green()) + qAbs(c.blue() - highlight.blue())
               < 60;
    };
    const QPoint ring[] = {{2, 15}, {97, 15}, {50, 2}, {50, 28}};
    for (QPoint at : ring) {
        const QByteArray where = QByteArray::number(at.x()) + "," + QByteArray::number(at.y());
        QVERIFY2(near(focused.pixelColor(at)), "no ring at " + where);
        QVERIFY2(!near(unfocused.pixelColor(at)), "a ring without the focus at " + where);
    }
    // The ring is at least two pixels thick: a player sees it at a glance.
    QVERIFY(near(focused.pixelColor(3, 15)) || near(focused.pixelColor(1, 15)));
}

void TestKeyboard::helpWindowsCloseButtonStaysAnOrdinaryButton()
{
    // Only Start/Next is the keyboard's button: in the help window Enter does
    // not close it, and Close draws as the style draws any focused button.
    fHelp->show();
    QVERIFY(QTest::qWaitForWindowActive(windowOf(fHelp)));
    auto *close = static_cast<QPushButton *>(widgetOf(fHelp->btClose));
    close->setFocus();
    QTRY_VERIFY(close->hasFocus());
    QCOMPARE(close->style(), QApplication::style());
    QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(fHelp->visible());
    fHelp->hide();
}

void TestKeyboard::arrows(const QString &keys) const
{
    for (QChar k : keys) {
        const Qt::Key arrow = k == 'L' ? Qt::Key_Left : k == 'R' ? Qt::Key_Right : k == 'U' ? Qt::Key_Up : Qt::Key_Down;
        key(arrow);
    }
}

QString TestKeyboard::cursorPlace() const
{
    const GraphicControl *cursor = board()->keyboardCursor();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            if (cursor == m_game->right(r, c))
                return QString("row %1, column %2").arg(r).arg(c);
    return cursor ? QString("not a right-grid circle") : QString("nowhere");
}

void TestKeyboard::newGame(int n) const
{
    VelmoraGame::choose(n == 4 ? m_game->f().mSettingsCircles4 : m_game->f().mSettingsCircles5);
    VelmoraGame::choose(m_game->f().mGameNew);
}

void TestKeyboard::theBoardTakesTheKeyboardAtTheFirstArrowOfATurn()
{
    TfVelmora &f = m_game->f();
    f.tiVelmora->setInterval(24 * 3600 * 1000);
    QTRY_COMPARE(QApplication::focusWidget(), button());
    // Never a tab stop, never taken by a click: only an arrow key of a turn gives it the keyboard.
    QCOMPARE(board()->focusPolicy(), Qt::NoFocus);

    // Between turns the arrows are the button's, which keeps the focus.
    arrows("RD");
    QCOMPARE(QApplication::focusWidget(), button());
    QCOMPARE(cursorPlace(), QString("nowhere"));

    scriptTurn();
    key(Qt::Key_Space);
    QVERIFY(!f.btStart->enabled());
    // As before: the disabled button's focus has gone to nothing.
    QCOMPARE(windowOf(&f)->focusWidget(), nullptr);
    // Space and Enter pick nothing before the cursor is shown.
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        key(k);
    QCOMPARE(f.rTime1, 0.0);
    QCOMPARE(cursorPlace(), QString("nowhere"));
    QVERIFY(!board()->keyboardCursorShown());

    arrows("R");
    QCOMPARE(QApplication::focusWidget(), board());
    QCOMPARE(cursorPlace(), QString("row 3, column 3"));
    QVERIFY(board()->keyboardCursorShown());
    // The one tab stop is disabled: Tab takes the keyboard nowhere else.
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), board());
    QCOMPARE(cursorPlace(), QString("row 3, column 3"));

    m_game->press(2, 3);
    QVERIFY(f.btStart->enabled());
    QCOMPARE(QApplication::focusWidget(), button());
    QCOMPARE(cursorPlace(), QString("nowhere"));
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button());

    // The next turn starts afresh: nothing has the focus until an arrow, and the cursor is in the middle again.
    scriptTurn();
    key(Qt::Key_Space);
    QCOMPARE(windowOf(&f)->focusWidget(), nullptr);
    QCOMPARE(cursorPlace(), QString("nowhere"));
    arrows("U");
    QCOMPARE(cursorPlace(), QString("row 3, column 3"));
    m_game->press(2, 3);
}

void TestKeyboard::arrowsMoveTheCursorAndStopAtTheEdges_data()
{
    QTest::addColumn<int>("circles");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("place");

    // 5 x 5: the first arrow, whichever, shows the middle circle.
    QTest::newRow("5 x 5, first Right") << 5 << "R"
                                        << "row 3, column 3";
    QTest::newRow("5 x 5, first Left") << 5 << "L"
                                       << "row 3, column 3";
    QTest::newRow("5 x 5, first Up") << 5 << "U"
                                     << "row 3, column 3";
    QTest::newRow("5 x 5, first Down") << 5 << "D"
                                       << "row 3, column 3";
    QTest::newRow("5 x 5, one step") << 5 << "RR"
                                     << "row 3, column 4";
    QTest::newRow("5 x 5, round trip") << 5 << "RRDLU"
                                       << "row 3, column 3";
    QTest::newRow("5 x 5, right edge") << 5 << "RRRRRR"
                                       << "row 3, column 5";
    QTest::newRow("5 x 5, left edge") << 5 << "LLLLLL"
                                      << "row 3, column 1";
    QTest::newRow("5 x 5, top edge") << 5 << "UUUUUU"
                                     << "row 1, column 3";
    QTest::newRow("5 x 5, bottom edge") << 5 << "DDDDDD"
                                        << "row 5, column 3";
    QTest::newRow("5 x 5, top left corner") << 5 << "UUUULLLL"
                                            << "row 1, column 1";
    QTest::newRow("5 x 5, bottom right corner") << 5 << "DDDDRRRR"
                                                << "row 5, column 5";
    QTest::newRow("5 x 5, back from an edge") << 5 << "RRRRRL"
                                              << "row 3, column 4";
    // 4 x 4: the upper left of the four middle circles; row 5 and column 5 are
    // hidden, and the cursor stops where the visible grid ends.
    QTest::newRow("4 x 4, first arrow") << 4 << "D"
                                        << "row 2, column 2";
    QTest::newRow("4 x 4, one step") << 4 << "RR"
                                     << "row 2, column 3";
    QTest::newRow("4 x 4, right edge") << 4 << "RRRRR"
                                       << "row 2, column 4";
    QTest::newRow("4 x 4, left edge") << 4 << "LLLL"
                                      << "row 2, column 1";
    QTest::newRow("4 x 4, top edge") << 4 << "UUUU"
                                     << "row 1, column 2";
    QTest::newRow("4 x 4, bottom edge") << 4 << "DDDDD"
                                        << "row 4, column 2";
    QTest::newRow("4 x 4, bottom right corner") << 4 << "DDDDRRRR"
                                                << "row 4, column 4";
    QTest::newRow("4 x 4, top left corner") << 4 << "ULUL"
                                            << "row 1, column 1";
}

void TestKeyboard::arrowsMoveTheCursorAndStopAtTheEdges()
{
    QFETCH(int, circles);
    QFETCH(QString, keys);
    QFETCH(QString, place);
    if (circles == 4)
        newGame(4);
    QTRY_COMPARE(QApplication::focusWidget(), button());
    // The differing circle at 1, 1, on either grid size.
    m_game->scriptTurn(circles, 4, 0, 1, 1);
    key(Qt::Key_Space);
    QVERIFY(!m_game->f().btStart->enabled());
    arrows(keys);
    QCOMPARE(cursorPlace(), place);
    QVERIFY(board()->keyboardCursorShown());
    // The keypad's arrows move it as well.
    if (place == "row 1, column 1") {
        QTest::keyClick(windowHandle(), Qt::Key_Right, Qt::KeypadModifier);
        QCOMPARE(cursorPlace(), QString("row 1, column 2"));
    }
    m_game->press(1, 1);
    QCOMPARE(cursorPlace(), QString("nowhere"));
}

void TestKeyboard::spaceOrEnterPicksTheCircleAsALeftPressDoes_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestKeyboard::spaceOrEnterPicksTheCircleAsALeftPressDoes()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TfVelmora &f = m_game->f();
    // Ticks only as the test gives them, so that every time is known to the bit.
    f.tiVelmora->setInterval(24 * 3600 * 1000);
    QTRY_COMPARE(QApplication::focusWidget(), button());
    m_game->scriptTurn(5, 4, 0, 3, 4);
    this->key(Qt::Key_Space);
    arrows("R");
    QCOMPARE(cursorPlace(), QString("row 3, column 3"));
    m_game->tick(3);

    // A circle like its partner: one penalty, the clock runs on, the turn goes on.
    this->key(key, modifiers);
    QCOMPARE(f.rTime1, 0.1 + 0.1 + 0.1 + 15.0);
    QVERIFY(f.tiVelmora->enabled());
    QVERIFY(!f.btStart->enabled());
    QCOMPARE(f.iScore1, 0);
    QCOMPARE(cursorPlace(), QString("row 3, column 3"));
    QVERIFY(board()->keyboardCursorShown());

    // Held down, the key picks once; with Shift or Ctrl it is no pick at all.
    const double once = f.rTime1;
    QKeyEvent repeated(QEvent::KeyPress, key, modifiers, QString(), true);
    QCoreApplication::sendEvent(board(), &repeated);
    this->key(key, modifiers | Qt::ShiftModifier);
    this->key(key, modifiers | Qt::ControlModifier);
    QCOMPARE(f.rTime1, once);

    // The differing circle: the find, scored as a click scores it, and the keyboard back on Next.
    arrows("R");
    QCOMPARE(cursorPlace(), QString("row 3, column 4"));
    this->key(key, modifiers);
    QVERIFY(f.btStart->enabled());
    QVERIFY(!f.tiVelmora->enabled());
    // 15.3 seconds: 1200 - 153 points.
    QCOMPARE(f.iScore1, 1047);
    QCOMPARE(editText(f.edScore1), QString("1047"));
    QCOMPARE(QApplication::focusWidget(), button());
    QCOMPARE(cursorPlace(), QString("nowhere"));
    QVERIFY(!board()->keyboardCursorShown());
}

namespace {

// The rectangles the client area is asked to repaint.
class PaintRecorder final : public QObject
{
public:
    explicit PaintRecorder(QWidget *watched) { watched->installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                rects.push_back(rect);
        return false;
    }
};

bool nearColour(QColor seen, QColor wanted)
{
    return qAbs(seen.red() - wanted.red()) + qAbs(seen.green() - wanted.green()) + qAbs(seen.blue() - wanted.blue())
           < 60;
}

// The contrast ratio of two colours as WCAG 2 defines it, from 1 to 21.
double contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void TestKeyboard::theCursorFrameIsDrawnInsideItsCircleAndGoesWithoutATrace()
{
    TfVelmora &f = m_game->f();
    QTRY_COMPARE(QApplication::focusWidget(), button());
    m_game->scriptTurn(5, 4, 0, 3, 4);
    key(Qt::Key_Space);
    // The right grid and its frame: the clock's box lies elsewhere and may change meanwhile.
    const QRect grid = boundsOf(f.Shape2);
    PaintRecorder painted(board());
    // A picture is a paint of its own, not one the game asked for.
    auto shot = [this, grid, &painted] {
        QImage picture = board()->grab(grid).toImage().convertToFormat(QImage::Format_RGB32);
        painted.rects.clear();
        return picture;
    };
    auto square = [this, grid](int r, int c) { return boundsOf(m_game->right(r, c)).translated(-grid.topLeft()); };
    std::vector<TColor> brushes;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            brushes.push_back(m_game->right(r, c)->brushColor());
    const QImage before = shot();

    // Only the cursor's square changes, and in it the ring just inside the edge:
    // black, with white inside it, where the frame's white showed before.
    auto checkFrame = [&](const QImage &seen, int r, int c) {
        const QRect at = square(r, c);
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                if (!at.contains(x, y) && seen.pixel(x, y) != before.pixel(x, y))
                    return QString("a pixel outside the cursor's circle changed at %1,%2").arg(x).arg(y);
        const std::pair<QPoint, QPoint> ring[] = {{at.topLeft() + QPoint(2, 20), {2, 0}},
                                                  {at.topRight() + QPoint(-2, 20), {-2, 0}},
                                                  {at.topLeft() + QPoint(20, 2), {0, 2}},
                                                  {at.bottomLeft() + QPoint(20, -2), {0, -2}}};
        for (const auto &[p, inward] : ring)
            if (!nearColour(before.pixelColor(p), Qt::white) || !nearColour(seen.pixelColor(p), Qt::black)
                || !nearColour(seen.pixelColor(p + inward), Qt::white))
                return QString("no ring at %1,%2").arg(p.x()).arg(p.y());
        // The disc itself is drawn as it was.
        if (seen.pixel(at.center()) != before.pixel(at.center()))
            return QString("the disc changed");
        return QString();
    };

    // Each step repaints the squares the frame leaves and enters, and nothing
    // else of the grid: not when the board takes the keyboard, nor when it gives it back.
    QCoreApplication::processEvents();
    painted.rects.clear();
    auto repaintedOnly = [&](const QRect &allowed) {
        QString wrong;
        for (const QRect &rect : painted.rects)
            if (rect.intersects(grid) && !allowed.contains(rect))
                wrong += QString(" %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        painted.rects.clear();
        return wrong.isEmpty() ? QString() : "repainted" + wrong;
    };
    const QRect middle = boundsOf(m_game->right(3, 3));
    const QRect next = boundsOf(m_game->right(3, 4));

    arrows("R");
    QTRY_VERIFY(!painted.rects.empty());
    QString wrong = repaintedOnly(middle);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    wrong = checkFrame(shot(), 3, 3);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    arrows("R");
    QTRY_VERIFY(!painted.rects.empty());
    wrong = repaintedOnly(middle | next);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    wrong = checkFrame(shot(), 3, 4);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The find: the frame goes, and the grid is as it was before any arrow key.
    key(Qt::Key_Space);
    QVERIFY(f.btStart->enabled());
    QTRY_VERIFY(!painted.rects.empty());
    QCoreApplication::processEvents();
    wrong = repaintedOnly(next);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(shot() == before);
    std::size_t i = 0;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(m_game->right(r, c)->brushColor(), brushes[i++]);
}

void TestKeyboard::theCursorFrameStandsOutOnEveryColour_data()
{
    QTest::addColumn<TColor>("color");
    // Every colour a circle takes, and the extremes a colour could take.
    QList<TColor> colours{clBlack, clWhite, 0x808080, 0x777777, 0xFFFF00};
    for (const auto &family : CircleColors)
        for (int i = 1; i <= kMaxColors; ++i)
            if (!colours.contains(family[i]))
                colours << family[i];
    for (TColor colour : colours)
        QTest::addRow("%06X", colour) << colour;
}

// Against the circle's colour where it crosses the disc, and against the
// frame's white around it: all along the cursor's frame, one of its two tones
// keeps a contrast of at least 3:1 with what lies beneath.
void TestKeyboard::theCursorFrameStandsOutOnEveryColour()
{
    QFETCH(TColor, color);
    TfVelmora &f = m_game->f();
    QTRY_COMPARE(QApplication::focusWidget(), button());
    scriptTurn();
    key(Qt::Key_Space);
    m_game->paintAll(color);
    const QRect square = boundsOf(m_game->right(3, 3));
    auto shot = [this, square] { return board()->grab(square).toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage before = shot();
    arrows("R");
    QCOMPARE(cursorPlace(), QString("row 3, column 3"));
    const QImage framed = shot();

    // Each place along the frame's four sides, with the two tones side by side
    // across it: the outer two pixels from the edge in, then the inner two.
    QStringList faint;
    const int side = square.width();
    for (int along = 6; along < side - 6; ++along) {
        const QPoint outward[] = {{0, along}, {side - 1, along}, {along, 0}, {along, side - 1}};
        const QPoint inward[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int i = 0; i < 4; ++i) {
            double best = 0;
            for (int depth = 1; depth <= 4; ++depth) {
                const QPoint p = outward[i] + inward[i] * depth;
                best = std::max(best, contrast(framed.pixelColor(p), before.pixelColor(p)));
            }
            if (best < 3.0)
                faint << QString("%1,%2 (%3:1)").arg(outward[i].x()).arg(outward[i].y()).arg(best, 0, 'f', 2);
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable("the frame fades into what lies beneath at " + faint.mid(0, 6).join(", ")));
    // One colour everywhere: no circle differs, and New ends the turn.
    VelmoraGame::choose(f.mGameNew);
    QVERIFY(f.btStart->enabled());
}

void TestKeyboard::aPlayerWhoOnlyUsesTheMouseMeetsNoCursor()
{
    TfVelmora &f = m_game->f();
    for (int turn = 1; turn <= 2; ++turn) {
        scriptTurn();
        QTest::mouseClick(button(), Qt::LeftButton);
        QVERIFY(!f.btStart->enabled());
        // A wrong press and the find, with the mouse.
        m_game->press(1, 1);
        QVERIFY(f.rTime1 >= f.rPenalty);
        QVERIFY(windowOf(&f)->focusWidget() != board());
        QCOMPARE(cursorPlace(), QString("nowhere"));
        m_game->press(2, 3);
        QVERIFY(f.btStart->enabled());
        QVERIFY(!board()->hasFocus());
        QCOMPARE(cursorPlace(), QString("nowhere"));
    }
}

void TestKeyboard::f10OpensTheFirstMenuForTheArrowsAndReturn()
{
    TfVelmora &f = m_game->f();
    QTRY_COMPARE(QApplication::focusWidget(), button());
    key(Qt::Key_F10);
    QMenu *game = actionOf(f.mGame)->menu();
    QTRY_COMPARE(QApplication::activePopupWidget(), game);
    // Its first entry is highlighted: Return would choose it.
    QCOMPARE(game->activeAction(), actionOf(f.mGameNew));
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    windowOf(&f)->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), button());

    // Settings > Number of players > 2, then Game > New: all from the keyboard.
    key(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    key(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), actionOf(f.mSettings)->menu());
    key(Qt::Key_Right);
    QTRY_COMPARE(QApplication::activePopupWidget(), actionOf(f.mSettingsPlayers)->menu());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(f.iPlayers, 2);
    QVERIFY(f.mSettingsPlayers2->checked() && !f.mSettingsPlayers1->checked());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    windowOf(&f)->activateWindow();
    key(Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), game);
    key(Qt::Key_Return);
    QVERIFY(f.edName2->enabled());
    QCOMPARE(editText(f.edName2), QString("Player 2"));

    // F10 during a turn, while the board has the keyboard: the menu opens, and
    // Escape gives the keyboard back to the board, its cursor where it was.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    windowOf(&f)->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), button());
    scriptTurn();
    key(Qt::Key_Space);
    arrows("RR");
    key(Qt::Key_F10);
    QTRY_COMPARE(QApplication::activePopupWidget(), game);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    windowOf(&f)->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), board());
    QCOMPARE(cursorPlace(), QString("row 3, column 4"));
    arrows("UL");
    QCOMPARE(cursorPlace(), QString("row 2, column 3"));
    key(Qt::Key_Space);
    QVERIFY(f.btStart->enabled());
    QCOMPARE(QApplication::focusWidget(), button());
}

void TestKeyboard::altStillPutsTheMenuBarInKeyboardMode_data()
{
    QTest::addColumn<bool>("duringATurn");
    QTest::addColumn<Qt::Key>("leave");
    QTest::newRow("between turns, left by Escape") << false << Qt::Key_Escape;
    QTest::newRow("during a turn, left by Escape") << true << Qt::Key_Escape;
    QTest::newRow("during a turn, left by Alt") << true << Qt::Key_Alt;
}

void TestKeyboard::altStillPutsTheMenuBarInKeyboardMode()
{
    QFETCH(bool, duringATurn);
    QFETCH(Qt::Key, leave);
    TfVelmora &f = m_game->f();
    QMenuBar *bar = static_cast<QMainWindow *>(windowOf(&f))->menuBar();
    readyFromTheKeyboard(duringATurn);
    if (QTest::currentTestFailed())
        return;
    // Alt alone highlights the first title and opens nothing, as Qt does it.
    QTest::keyPress(windowHandle(), Qt::Key_Alt);
    QTest::keyRelease(windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->activeAction(), actionOf(f.mGame));
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyPress(windowHandle(), leave);
    QTest::keyRelease(windowHandle(), leave);
    QTRY_VERIFY(!bar->activeAction());
    if (!duringATurn) {
        QTRY_COMPARE(QApplication::focusWidget(), button());
        return;
    }
    // Nothing had the keyboard before Alt; the arrows still find the board.
    arrows("RD");
    QCOMPARE(cursorPlace(), QString("row 4, column 3"));
    // Up to the differing circle at row 2, column 3, and picked there.
    arrows("UU");
    key(Qt::Key_Space);
    QVERIFY(f.btStart->enabled());
    QTRY_COMPARE(QApplication::focusWidget(), button());
}

void TestKeyboard::altLightsTheFirstTitleAsF10Does_data()
{
    QTest::addColumn<bool>("duringATurn");
    QTest::newRow("between turns") << false;
    QTest::newRow("during a turn") << true;
}

// What the keyboard reaches shows: the title Alt makes current is lit as F10
// lights it, the others stay as they were, and leaving puts it out.
void TestKeyboard::altLightsTheFirstTitleAsF10Does()
{
    QFETCH(bool, duringATurn);
    TfVelmora &f = m_game->f();
    QMenuBar *bar = static_cast<QMainWindow *>(windowOf(&f))->menuBar();
    readyFromTheKeyboard(duringATurn);
    if (QTest::currentTestFailed())
        return;
    const QRect first = bar->actionGeometry(actionOf(f.mGame));
    const QRect rest = QRect(first.topRight() + QPoint(1, 0), bar->rect().bottomRight());
    auto look = [bar](const QRect &part) { return bar->grab(part).toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage unlit = look(first);
    const QImage others = look(rest);

    key(Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget());
    const QImage byF10 = look(first);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    windowOf(&f)->activateWindow();
    QTRY_VERIFY(QApplication::focusWidget() != bar);
    QVERIFY(byF10 != unlit);

    QTest::keyPress(windowHandle(), Qt::Key_Alt);
    QTest::keyRelease(windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), bar);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY2(look(first) == byF10, "Alt does not light the first title as F10 does");
    QVERIFY(look(rest) == others);

    key(Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());
    QCOMPARE(look(first), unlit);
    if (duringATurn)
        m_game->press(2, 3);
    QTRY_COMPARE(QApplication::focusWidget(), button());
}

void TestKeyboard::helpWindowsCloseIsReachedWithTabAndPressedWithSpace()
{
    fHelp->show();
    QVERIFY(QTest::qWaitForWindowActive(windowOf(fHelp)));
    QTRY_COMPARE(QApplication::activeWindow(), windowOf(fHelp));
    auto *close = static_cast<QPushButton *>(widgetOf(fHelp->btClose));
    QWidget *text = widgetOf(fHelp->memoHelp);
    // From the help text, where a click puts the keyboard, and from Close itself.
    QTest::mouseClick(textEditOf(fHelp->memoHelp)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTRY_COMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QVERIFY(fHelp->visible());
    QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Space);
    QVERIFY(!fHelp->visible());
}

void TestKeyboard::helpTextScrollsByKeysWhileCloseHasTheKeyboard_data()
{
    QTest::addColumn<bool>("textClicked");
    QTest::addColumn<QList<Qt::Key>>("keys");
    // Where the text then stands: "top", "line", "page", "bottom" or "page above the bottom".
    QTest::addColumn<QString>("at");
    for (bool clicked : {false, true}) {
        const char *where = clicked ? "the text clicked" : "Close with the keyboard";
        QTest::addRow("%s, Down", where) << clicked << QList<Qt::Key>{Qt::Key_Down} << "line";
        QTest::addRow("%s, Down and Up", where) << clicked << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Up} << "top";
        QTest::addRow("%s, Page Down", where) << clicked << QList<Qt::Key>{Qt::Key_PageDown} << "page";
        QTest::addRow("%s, End", where) << clicked << QList<Qt::Key>{Qt::Key_End} << "bottom";
        QTest::addRow("%s, End and Page Up", where)
            << clicked << QList<Qt::Key>{Qt::Key_End, Qt::Key_PageUp} << "page above the bottom";
        QTest::addRow("%s, End and Home", where) << clicked << QList<Qt::Key>{Qt::Key_End, Qt::Key_Home} << "top";
    }
}

// The rules below the first screen are read by keys: the arrows, Page Up and
// Page Down, Home and End scroll the help text, and the keyboard stays where it was.
void TestKeyboard::helpTextScrollsByKeysWhileCloseHasTheKeyboard()
{
    QFETCH(bool, textClicked);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, at);
    fHelp->show();
    QVERIFY(QTest::qWaitForWindowActive(windowOf(fHelp)));
    auto *close = static_cast<QPushButton *>(widgetOf(fHelp->btClose));
    QTextEdit *text = textEditOf(fHelp->memoHelp);
    QWidget *keyboard = close;
    if (textClicked) {
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        keyboard = text;
    }
    QTRY_COMPARE(QApplication::focusWidget(), keyboard);
    QScrollBar *bar = text->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QVERIFY(bar->maximum() > bar->pageStep());
    for (Qt::Key k : keys)
        QTest::keyClick(windowOf(fHelp)->windowHandle(), k);
    const std::map<QString, int> places{{"top", 0},
                                        {"line", bar->singleStep()},
                                        {"page", bar->pageStep()},
                                        {"bottom", bar->maximum()},
                                        {"page above the bottom", bar->maximum() - bar->pageStep()}};
    QCOMPARE(bar->value(), places.at(at));
    QCOMPARE(QApplication::focusWidget(), keyboard);
    QVERIFY(fHelp->visible());
    // Tab still reaches Close.
    QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    fHelp->hide();
}

void TestKeyboard::escapeClosesTheHelpWindowAsCloseDoes()
{
    TfVelmora &f = m_game->f();
    for (bool textClicked : {false, true}) {
        VelmoraGame::choose(f.mHelpHelp);
        QVERIFY(QTest::qWaitForWindowActive(windowOf(fHelp)));
        QTRY_COMPARE(QApplication::activeWindow(), windowOf(fHelp));
        if (textClicked)
            QTest::mouseClick(textEditOf(fHelp->memoHelp)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Escape);
        QVERIFY(!fHelp->visible());
        // Hidden, as Close hides it: the Help command shows the same window again.
        VelmoraGame::choose(f.mHelpHelp);
        QVERIFY(fHelp->visible());
        fHelp->hide();
    }
    // Escape is the help window's only while it has the keyboard: in the main
    // window, beside it, it leaves it open.
    VelmoraGame::choose(f.mHelpHelp);
    windowOf(&f)->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), windowOf(&f));
    key(Qt::Key_Escape);
    QVERIFY(fHelp->visible());
    fHelp->hide();
}

// However the secondary window goes, the keyboard goes back to the main
// window, not to nowhere (the real-X case, with no window manager, is
// tests/xreal/keyboardback.sh).
void TestKeyboard::theMainWindowHasTheKeyboardAgainAfterABoxOrTheHelpWindow()
{
    TfVelmora &f = m_game->f();
    QWidget *main = windowOf(&f);
    QTRY_COMPARE(QApplication::focusWidget(), button());

    dismissNextBox(nullptr, 50);
    VelmoraGame::choose(f.mHelpAbout);
    QTRY_COMPARE(QApplication::activeWindow(), main);
    QTRY_COMPARE(QApplication::focusWidget(), button());

    auto *close = static_cast<QPushButton *>(widgetOf(fHelp->btClose));
    const std::function<void()> ways[] = {[close] { close->click(); },
                                          [] { QTest::keyClick(windowOf(fHelp)->windowHandle(), Qt::Key_Escape); },
                                          [] { windowOf(fHelp)->close(); }};
    for (const auto &closeHelp : ways) {
        VelmoraGame::choose(f.mHelpHelp);
        QTRY_COMPARE(QApplication::activeWindow(), windowOf(fHelp));
        closeHelp();
        QVERIFY(!fHelp->visible());
        QTRY_COMPARE(QApplication::activeWindow(), main);
        QTRY_COMPARE(QApplication::focusWidget(), button());
    }
}

VELMORA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
