/*
 * Drives the main window from start-up through new games, turns, resizing, typing and text
 * selection, and compares what it finds with fixed tables and lists. Qt Test calls init and
 * cleanup around each test, so the fixture is started and stopped for each one, and the test
 * reaches the game through it. Some tests set the form's fields and call its handlers directly;
 * others go through play(), which clicks and types on the real widgets. State is read back in two
 * ways: snapshot() takes the stored values of the controls and the form, seenBoxes() mostly what
 * the Qt widgets show. Expected states are derived from the start-up state by changed().
 */
#include "testmain.h"
#include "velmoragame.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

// Everything a player can see of the game's state, to compare two moments.
static QStringList snapshot(const VelmoraGame &game)
{
    // The values come from the control objects and the form's own fields, not from the Qt widgets.
    // Two snapshots are compared as lists, so the order in which lines are added here is part of
    // the result.
    const TfVelmora &f = game.f();
    QStringList state;
    // The loops run to 5 whatever iCircles says, so circles hidden in a 4 x 4 game are recorded
    // too, with their visible flag. That makes 50 lines, left and right circle of each position in
    // turn.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            for (Shape *s : {game.left(r, c), game.right(r, c)})
                state << QString("%1 %2 %3 %4 %5 %6 %7")
                             .arg(QString::fromStdString(s->name()))
                             .arg(s->left())
                             .arg(s->top())
                             .arg(s->width())
                             .arg(s->height())
                             .arg(s->visible())
                             .arg(s->brushColor(), 0, 16);
    // Each line begins with the control's name, so a failed comparison tells which box differs.
    for (Edit *e : {f.edName1, f.edName2, f.edTime1, f.edTime2, f.edScore1, f.edScore2})
        state << QString("%1 [%2] %3 %4")
                     .arg(QString::fromStdString(e->name()), QString::fromStdString(e->text()))
                     .arg(e->enabled())
                     .arg(e->color(), 0, 16);
    state << QString("labels %1 %2").arg(f.laTime2->enabled()).arg(f.laScore2->enabled());
    state << QString("start [%1] %2").arg(QString::fromStdString(f.btStart->caption())).arg(f.btStart->enabled());
    state << QString("clock %1").arg(f.tiVelmora->enabled());
    // Chained arg() calls fill the lowest place still open, so the order of the calls is the order
    // of the numbers. iDiffRow and iDiffCol are not recorded: a change in them alone leaves two
    // snapshots equal.
    state << QString("record %1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(f.iPlayers)
                 .arg(f.iCircles)
                 .arg(f.iColors)
                 .arg(f.iPlayer)
                 .arg(f.iScore1)
                 .arg(f.iScore2)
                 .arg(f.rTime1)
                 .arg(f.rTime2)
                 .arg(f.rPenalty);
    return state;
}

// The boxes, labels and button as the player sees them, the clock, and
// whether the board is the red one of a new game.
static QStringList seenBoxes(const VelmoraGame &game)
{
    // Unlike snapshot(), this asks the widgets for text, enabled state and background, and the
    // QTimer for its activity. A control object whose value never reached its widget would
    // therefore show up here.
    const TfVelmora &f = game.f();
    QStringList seen;
    // The first word of each line must be the name of the thing described, with no space in it,
    // because changed() finds the line to replace by that word. A line reads, for instance,
    // edName1 "Player 1" on lime.
    for (Edit *e : {f.edName1, f.edName2, f.edTime1, f.edTime2, f.edScore1, f.edScore2})
        seen << QString("%1 \"%2\" %3 %4")
                    .arg(QString::fromStdString(e->name()), editText(e), widgetOf(e)->isEnabled() ? "on" : "off",
                         shownBackground(e));
    // Labels have no widget of their own, being drawn by the client area, so their state is taken
    // from the control object.
    for (Label *l : {f.Label1, f.Label3, f.laTime2, f.laScore2})
        seen << QString("%1 %2").arg(QString::fromStdString(l->name()), l->enabled() ? "on" : "off");
    seen << QString("btStart \"%1\" %2")
                .arg(static_cast<QPushButton *>(widgetOf(f.btStart))->text(),
                     widgetOf(f.btStart)->isEnabled() ? "on" : "off");
    seen << QString("clock %1").arg(qtimerOf(f.tiVelmora)->isActive() ? "on" : "off");
    // One circle of another colour is enough to call the board coloured. Only the iCircles by
    // iCircles grid in use counts, since circles that New hides keep their old colour.
    bool red = true;
    for (int r = 1; r <= f.iCircles; ++r)
        for (int c = 1; c <= f.iCircles; ++c)
            red = red && game.left(r, c)->brushColor() == clRed && game.right(r, c)->brushColor() == clRed;
    seen << QString("board %1").arg(red ? "red" : "coloured");
    return seen;
}

// Plays what a row of a table asks for, the way the player does it:
// "turn" clicks Start or Next, "find" and "wrong" press the right grid,
// "tick N" runs the clock, "name1 X" types a name, entries of the menu by name.
static void play(VelmoraGame &game, const QStringList &steps)
{
    // The steps run strictly in order on a window that should already be shown, since they include
    // real mouse clicks and key presses. A failing QVERIFY2 in here leaves only this function: the
    // failure is recorded, but the calling test still goes on to its next statement.
    TfVelmora &f = game.f();
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (words[0] == "turn") {
            // The script for the turn has to be in place before the click, because the click
            // starts the turn that uses it. The last two numbers are the row and column that
            // "find" presses afterwards.
            game.scriptTurn(5, 4, 0, 3, 3);
            QVERIFY2(widgetOf(f.btStart)->isEnabled(), "Start/Next is disabled");
            QTest::mouseClick(widgetOf(f.btStart), Qt::LeftButton);
        } else if (words[0] == "find") {
            // Row 3, column 3 is where scriptTurn above put the circle to be found, so this press
            // ends the turn.
            game.press(3, 3);
        } else if (words[0] == "wrong") {
            // Must be a place other than the 3, 3 of the script, or it would count as the find.
            game.press(1, 1);
        } else if (words[0] == "tick") {
            // The clock's interval is 100 ms, so "tick 30" stands for 3 seconds of play, without
            // waiting for them.
            game.tick(words[1].toInt());
        } else if (words[0] == "name1" || words[0] == "name2") {
            // Selecting first makes the typed name replace the one in the box instead of adding to
            // it. Steps are split at spaces and only words[1] is typed, so a name in a table must
            // be a single word.
            QLineEdit *box = lineEditOf(words[0] == "name1" ? f.edName1 : f.edName2);
            box->selectAll();
            QTest::keyClicks(box, words[1]);
        } else {
            // The cast gives null both for a name that does not exist and for a component that is
            // no menu entry, so a misspelt step ends here with its name in the message.
            auto *entry = dynamic_cast<MenuItem *>(f.findComponent(words[0].toStdString()));
            QVERIFY2(entry, qPrintable("no menu entry " + words[0]));
            VelmoraGame::choose(entry);
        }
    }
    // The script keeps its error as text, so it is looked at once, after the last step.
    QVERIFY2(game.script->error().isEmpty(), qPrintable(game.script->error()));
}

// Qt Test runs each private slot as a test, except init, cleanup and the slots ending in _data,
// which fill the table for the slot of the same name. A test with a table runs once for each row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Called for each row of a table as well, not only for each slot, so the fixture is started
    // anew between rows.
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void windowOpensAtItsPlaceWithItsClientArea();
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void controlsHaveTheirTextsFlagsAndFonts();
    void onlyTheStartButtonIsATabStop();
    void menuTreeHasItsCaptionsMarksAndStates();
    void stateAfterStartUp();
    void gridArraysHoldTheCirclesInReadingOrder();
    void newGameLaysOutTheGrid_data();
    void newGameLaysOutTheGrid();
    void hiddenCirclesKeepSizePlaceAndColour();
    void secondPlayersFieldsFollowThePlayersAtNew();
    void newGameDuringARunningTurnStopsTheClock();
    void newTwiceIsNewOnce();
    void namesTypedSurviveNewForPlayerOneOnly();
    void grabShowsFiftyRedCirclesInWhiteFrames();
    void anyTextInTheNameBoxesStaysAsTyped_data();
    void anyTextInTheNameBoxesStaysAsTyped();
    void resizingLeavesEveryControlInPlace();
    void newAndTurnStartsResetTheBoxesAsShown_data();
    void newAndTurnStartsResetTheBoxesAsShown();
    void startUpAsAWhole();
    void windowIconIsThePngsPixels_data();
    void windowIconIsThePngsPixels();
    void instructionsSelectAsAReadOnlyBox_data();
    void instructionsSelectAsAReadOnlyBox();
    void instructionsSelectByVisualLineWithTheKeyboard();
    void instructionsOfferCopyAndSelectAllOnARightClick();

private:
    GameFixture m_fixture;
};

// The window exists but stays hidden until show() is called. Position and sizes are read only once
// it is exposed, when they are settled.
void TestMainWindow::windowOpensAtItsPlaceWithItsClientArea()
{
    VelmoraGame &game = m_fixture.game();
    QWidget *window = windowOf(fVelmora);
    QVERIFY(!window->isVisible());
    game.f().show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), QPoint(14, 57));
    QCOMPARE(clientAreaOf(fVelmora)->size(), QSize(1459, 500));
    auto *main = static_cast<QMainWindow *>(window);
    // The client area begins right below the menu bar. A native menu bar would lie outside the
    // window and take that height away, which is why the next line rules it out.
    QCOMPARE(clientAreaOf(fVelmora)->y(), main->menuBar()->height());
    QVERIFY(!main->menuBar()->isNativeMenuBar());
    // The menu bar adds to the window's height instead of taking from the client area's 500
    // pixels: a bar 22 pixels high would give a window of 522.
    QCOMPARE(window->height(), 500 + main->menuBar()->height());
    QCOMPARE(QString::fromStdString(game.f().caption()), QString("Velmora"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // There is no maximize button, although resizing by other means is still possible and has its
    // own test.
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The stored font is the client area's: the menu bar above it is the desktop's.
    QCOMPARE(clientAreaOf(fVelmora)->font().pixelSize(), 17);
    // Pixels are used as stored below twice the base density, whatever the screen's.
    QCOMPARE(window->devicePixelRatio(), 1.0);
    // The font's own pixelSize() is the size asked for; QFontInfo gives the size of the font
    // actually matched. Both have to be 17.
    QCOMPARE(QFontInfo(clientAreaOf(fVelmora)->font()).pixelSize(), 17);
}

void TestMainWindow::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    // Bounds are left, top, width and height within the client area. The frames are 490 wide and
    // the grid 480, which leaves 5 pixels on each side: Shape1 starts at 5 and its circles at 10.
    // Shape2 and the right grid stand 550 further right.
    QTest::newRow("Shape2") << "Shape2" << QRect(555, 5, 490, 490);
    QTest::newRow("Shape1") << "Shape1" << QRect(5, 5, 490, 490);
    // Player 2's column is player 1's moved right by 192: 1112 becomes 1304 and 1162 becomes 1354.
    // The boxes of a column share their right edge, 1112 + 150 = 1162 + 100 = 1262 for player 1,
    // and 1454 for player 2, where the instructions and the button end too.
    QTest::newRow("edName1") << "edName1" << QRect(1112, 43, 150, 31);
    QTest::newRow("edName2") << "edName2" << QRect(1304, 43, 150, 31);
    QTest::newRow("edTime1") << "edTime1" << QRect(1162, 107, 100, 31);
    QTest::newRow("edTime2") << "edTime2" << QRect(1354, 107, 100, 31);
    QTest::newRow("edScore1") << "edScore1" << QRect(1162, 172, 100, 31);
    QTest::newRow("edScore2") << "edScore2" << QRect(1354, 172, 100, 31);
    QTest::newRow("Memo1") << "Memo1" << QRect(1112, 232, 342, 73);
    QTest::newRow("btStart") << "btStart" << QRect(1354, 459, 100, 31);
    // Labels size themselves to their captions: only their places are fixed.
    QTest::newRow("Label1") << "Label1" << QRect(1112, 111, 0, 0);
    // A width of 0 is the mark by which controlsStandAtTheirPlaces tells a label and measures it
    // against a QLabel instead of a fixed size.
    QTest::newRow("laTime2") << "laTime2" << QRect(1304, 111, 0, 0);
    QTest::newRow("Label3") << "Label3" << QRect(1112, 176, 0, 0);
    QTest::newRow("laScore2") << "laScore2" << QRect(1304, 176, 0, 0);
}

void TestMainWindow::controlsStandAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    VelmoraGame &game = m_fixture.game();
    // Null if the name is missing or belongs to something that is no Control, such as a menu
    // entry; the check that follows stops the row then.
    auto *control = dynamic_cast<Control *>(game.f().findComponent(name.toStdString()));
    QVERIFY(control);
    // A windowed control is a child of the client area; a shape or a label is drawn by it.
    QWidget *own = widgetOf(control);
    // widgetOf() gives null for a control that is only drawn, and hostOf() then names the widget
    // that draws it. Either way the answer must be the client area, as the places are measured in
    // it.
    QCOMPARE(own ? own->parentWidget() : hostOf(control), clientAreaOf(fVelmora));
    QCOMPARE(QPoint(control->left(), control->top()), bounds.topLeft());
    if (bounds.width() > 0) {
        QCOMPARE(QSize(control->width(), control->height()), bounds.size());
    } else {
        // A label is as large as a Qt label of its caption would make itself.
        auto *label = dynamic_cast<Label *>(control);
        QVERIFY(label);
        // The label's size depends on the font found on the machine, so it is worked out here from
        // the same caption and font instead of being written down as a number.
        QLabel model(QString::fromStdString(label->caption()));
        model.setFont(clientAreaOf(fVelmora)->font());
        QCOMPARE(QSize(control->width(), control->height()), model.sizeHint());
    }
}

void TestMainWindow::controlsHaveTheirTextsFlagsAndFonts()
{
    VelmoraGame &game = m_fixture.game();
    const TfVelmora &f = game.f();
    // The four result boxes are filled by the game alone, so the player can't type into them; the
    // two name boxes below are the ones left open.
    for (Edit *e : {f.edTime1, f.edTime2, f.edScore1, f.edScore2}) {
        auto *line = lineEditOf(e);
        QVERIFY(line->isReadOnly());
        QVERIFY(line->alignment() & Qt::AlignRight);
    }
    QVERIFY(!f.edName1->readOnly());
    QVERIFY(!f.edName2->readOnly());
    QCOMPARE(QString::fromStdString(f.Label1->caption()), QString("Time"));
    QCOMPARE(QString::fromStdString(f.laScore2->caption()), QString("Score"));
    // A label is drawn by the client area, so its host's font of 17 pixels is the one it is drawn
    // in.
    QCOMPARE(hostOf(f.Label1)->font().pixelSize(), 17);

    // The instructions: read-only, wrapped, and no scroll bars at all.
    QTextEdit *memo = textEditOf(f.Memo1);
    // Everything below goes through this pointer, so a null has to end the test here.
    QVERIFY(memo);
    QVERIFY(f.Memo1->readOnly());
    QCOMPARE(memo->font().pixelSize(), 15);
    // The instructions keep the window's family and differ in size only.
    QCOMPARE(memo->font().family(), windowOf(fVelmora)->font().family());
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(255, 251, 240));
    // With both scroll bars off, text that did not fit would be cut without a sign of it. The line
    // count and the view check below stand in for that sign.
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    // All four wrapped lines fit the box, descenders included: nothing needs scrolling.
    windowOf(fVelmora)->show();
    // Where the text wraps depends on the laid-out width, so the window has to be exposed before
    // wrapped lines are counted.
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fVelmora)));
    QCOMPARE(wrappedLineCount(memo), 4);
    QVERIFY(allTextInView(memo));
    // lines() gives the stored lines, not the wrapped ones: the four lines on the screen are a
    // single string here.
    QCOMPARE(f.Memo1->lines(),
             (std::vector<std::string>{
                 "The circles on both sides have identical colors (at the same position in the grid), except one. "
                 "Find and click it at the right side as quick as possible!"}));

    QCOMPARE(f.Shape1->brushColor(), clWhite);
    QCOMPARE(f.Shape2->brushColor(), clWhite);
    // Milliseconds: ten ticks make one second of play.
    QCOMPARE(f.tiVelmora->interval(), 100);
}

// Pressing Tab should not lead the player into the boxes, yet a click still must, so both focus
// flags are checked apart from each other.
void TestMainWindow::onlyTheStartButtonIsATabStop()
{
    VelmoraGame &game = m_fixture.game();
    const TfVelmora &f = game.f();
    game.f().show();
    // findChildren() goes down through all levels and also returns inner parts, such as a text
    // box's viewport. The test on name and parent keeps the check to the controls that stand
    // directly on the client area.
    for (QWidget *w : clientAreaOf(fVelmora)->findChildren<QWidget *>()) {
        if (w == widgetOf(f.btStart))
            QVERIFY(w->focusPolicy() & Qt::TabFocus);
        else if (!w->objectName().isEmpty() && w->parentWidget() == clientAreaOf(fVelmora))
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
    }
    // The boxes still take the focus by a click.
    for (Control *c : std::initializer_list<Control *>{f.edName1, f.edTime1, f.Memo1})
        QVERIFY(widgetOf(c)->focusPolicy() & Qt::ClickFocus);
    // An action without a shortcut has an empty key sequence, whose count is 0.
    QVERIFY(!(actionOf(f.mGameNew)->shortcut().count()));
}

void TestMainWindow::menuTreeHasItsCaptionsMarksAndStates()
{
    auto *bar = static_cast<QMainWindow *>(windowOf(fVelmora))->menuBar();
    QStringList tree;
    // A std::function and not auto, because the lambda calls itself for submenus and needs a name
    // with a known type to capture. The indent grows by two blanks for each level.
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &indent) {
        for (QAction *a : menu->actions()) {
            // "[x]" and "[ ]": a check box, shown alike on every entry of a settings group.
            const QString box = a->isCheckable() ? (a->isChecked() ? "[x] " : "[ ] ") : "";
            // The expected tree contains no " disabled", so this suffix makes the comparison fail
            // for an entry that is greyed at start-up.
            const QString marks = a->isEnabled() ? "" : " disabled";
            tree << indent + box + (a->isSeparator() ? QString("-") : a->text()) + marks;
            if (a->menu())
                walk(a->menu(), indent + "  ");
        }
    };
    for (QAction *top : bar->actions()) {
        tree << top->text();
        walk(top->menu(), "  ");
    }
    // The list is compared in order, separator included. The marks repeat the starting values of
    // the record: 1 player, 5 x 5 circles and 4 colours, with the three options at the end of the
    // settings off.
    QCOMPARE(tree, (QStringList{"Game",
                                "  New",
                                "  Exit",
                                "Settings",
                                "  Number of players",
                                "    [x] 1",
                                "    [ ] 2",
                                "  Number of circles",
                                "    [ ] 4 x 4",
                                "    [x] 5 x 5",
                                "    [ ] 6 x 6",
                                "    [ ] 8 x 8",
                                "  Number of colors",
                                "    [ ] 3",
                                "    [x] 4",
                                "    [ ] 5",
                                "    [ ] 6",
                                "  [ ] Usage of \"easy\" colors",
                                "  -",
                                "  [ ] Usage of highscore list",
                                "  [ ] Scoring by time difference disabled",
                                "Help",
                                "  Help",
                                "  About"}));
}

void TestMainWindow::stateAfterStartUp()
{
    VelmoraGame &game = m_fixture.game();
    const TfVelmora &f = game.f();
    // Start-up seeds the random numbers once and draws none of them: the board stays red until a
    // turn deals it.
    QCOMPARE(game.script->seedings(), 1);
    QCOMPARE(game.script->consumed(), std::size_t(0));
    QCOMPARE(f.iPlayers, 1);
    QCOMPARE(f.iPlayer, 1);
    QCOMPARE(f.iCircles, 5);
    QCOMPARE(f.iColors, 4);
    // Rows and columns count from 1, so 0 names no circle and stands for "no turn dealt yet".
    QCOMPARE(f.iDiffRow, 0);
    QCOMPARE(f.iDiffCol, 0);
    QCOMPARE(f.iScore1, 0);
    QCOMPARE(f.iScore2, 0);
    QCOMPARE(f.rTime1, 0.0);
    QCOMPARE(f.rTime2, 0.0);
    QCOMPARE(f.rPenalty, 15.0);
    // The reset text has two decimals, while a time that has been played shows one, as in "0:03,0"
    // in the table further down.
    QCOMPARE(editText(f.edTime1), QString("0:00,00"));
    QCOMPARE(editText(f.edScore1), QString("0"));
    QCOMPARE(editText(f.edName1), QString("Player 1"));
    QCOMPARE(f.edName1->color(), clLime);
    QCOMPARE(f.edName2->color(), clDefault);
    // With one player the second column is both empty and disabled, so its boxes look different
    // from a score of 0.
    for (Edit *e : {f.edName2, f.edTime2, f.edScore2}) {
        QCOMPARE(QString::fromStdString(e->text()), QString());
        QVERIFY(!e->enabled());
    }
    QVERIFY(!f.laTime2->enabled());
    QVERIFY(!f.laScore2->enabled());
    QVERIFY(f.Label1->enabled());
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Start"));
    QVERIFY(f.btStart->enabled());
    QVERIFY(!f.tiVelmora->enabled());
    QVERIFY(!fHelp->visible());
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(game.left(r, c)->brushColor(), clRed);
            QCOMPARE(game.right(r, c)->brushColor(), clRed);
            QVERIFY(game.left(r, c)->visible() && game.right(r, c)->visible());
        }
}

// Reading order is by row and then by column, and the names follow it with a two-digit number from
// 01 to 25.
void TestMainWindow::gridArraysHoldTheCirclesInReadingOrder()
{
    VelmoraGame &game = m_fixture.game();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            // Row 2, column 3 gives 5 * 1 + 3 = 8, padded to "08": shCircle108 on the left and
            // shCircle208 on the right.
            const QString number = QString("%1").arg(5 * (r - 1) + c, 2, 10, QChar('0'));
            QCOMPARE(QString::fromStdString(game.left(r, c)->name()), "shCircle1" + number);
            QCOMPARE(QString::fromStdString(game.right(r, c)->name()), "shCircle2" + number);
        }
    // Both index orders are tried, so every place with a row or a column from 6 to 8 is covered.
    // These places hold null, so a loop that goes past 5 must test the pointer before using it.
    for (int i = 1; i <= 8; ++i)
        for (int j = 6; j <= 8; ++j) {
            QVERIFY(game.left(i, j) == nullptr && game.left(j, i) == nullptr);
            QVERIFY(game.right(i, j) == nullptr && game.right(j, i) == nullptr);
        }
}

void TestMainWindow::newGameLaysOutTheGrid_data()
{
    QTest::addColumn<int>("circles");
    QTest::addColumn<QList<int>>("leftColumns");
    QTest::addColumn<QList<int>>("rightColumns");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("pitch");
    // The pitch is 480 divided by the circles in a row, 120 here and 96 below. Column c starts at
    // 10 + (c - 1) * pitch, so column 3 stands at 250, and the right grid is the left one moved by
    // 550.
    QTest::newRow("4 x 4") << 4 << QList<int>{10, 130, 250, 370} << QList<int>{560, 680, 800, 920}
                           << QList<int>{10, 130, 250, 370} << 120;
    QTest::newRow("5 x 5") << 5 << QList<int>{10, 106, 202, 298, 394} << QList<int>{560, 656, 752, 848, 944}
                           << QList<int>{10, 106, 202, 298, 394} << 96;
}

void TestMainWindow::newGameLaysOutTheGrid()
{
    QFETCH(int, circles);
    QFETCH(QList<int>, leftColumns);
    QFETCH(QList<int>, rightColumns);
    QFETCH(QList<int>, rows);
    QFETCH(int, pitch);
    VelmoraGame &game = m_fixture.game();
    // Go through the other size first, so that New has something to undo.
    game.f().iCircles = 9 - circles;
    // 9 - circles turns 4 into 5 and 5 into 4, so this New lays out the size not under test.
    game.f().mGameNewClick(nullptr);
    // Painted over so that red at the end can only come from the second New.
    game.paintAll(0x00FFFF);
    game.f().iCircles = circles;
    game.f().mGameNewClick(nullptr);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            // For 4 circles, row 5 and column 5 are out of use. They must be hidden; their size
            // and place are the subject of hiddenCirclesKeepSizePlaceAndColour.
            const bool inUse = r <= circles && c <= circles;
            QCOMPARE(game.left(r, c)->visible(), inUse);
            QCOMPARE(game.right(r, c)->visible(), inUse);
            if (!inUse)
                continue;
            QCOMPARE(QRect(game.left(r, c)->left(), game.left(r, c)->top(), game.left(r, c)->width(),
                           game.left(r, c)->height()),
                     QRect(leftColumns[c - 1], rows[r - 1], pitch, pitch));
            QCOMPARE(QRect(game.right(r, c)->left(), game.right(r, c)->top(), game.right(r, c)->width(),
                           game.right(r, c)->height()),
                     QRect(rightColumns[c - 1], rows[r - 1], pitch, pitch));
            QCOMPARE(game.left(r, c)->brushColor(), clRed);
            QCOMPARE(game.right(r, c)->brushColor(), clRed);
        }
}

void TestMainWindow::hiddenCirclesKeepSizePlaceAndColour()
{
    VelmoraGame &game = m_fixture.game();
    // A colour other than red, so that a hidden circle which New did recolour would be noticed.
    game.paintAll(0xC800C8);
    game.f().iCircles = 4;
    game.f().mGameNewClick(nullptr);
    // Row 5 and column 5 on both sides; the corner 5, 5 comes up twice, which does no harm.
    for (int i = 1; i <= 5; ++i)
        for (Shape *hidden : {game.left(i, 5), game.right(i, 5), game.left(5, i), game.right(5, i)}) {
            QVERIFY(!hidden->visible());
            // 96 is the pitch of the 5 x 5 grid they were laid out for; circles in use are now 120
            // wide.
            QCOMPARE(hidden->width(), 96);
            QCOMPARE(hidden->brushColor(), TColor(0xC800C8));
        }
    // Still the 5 x 5 places: 560 + 4 * 96 = 944 across and 10 + 4 * 96 = 394 down, and for row 2
    // on the left 10 + 96 = 106 down.
    QCOMPARE(QPoint(game.right(5, 5)->left(), game.right(5, 5)->top()), QPoint(944, 394));
    QCOMPARE(QPoint(game.left(2, 5)->left(), game.left(2, 5)->top()), QPoint(394, 106));
}

void TestMainWindow::secondPlayersFieldsFollowThePlayersAtNew()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    // Set while the box is disabled, so the "Player 2" found later shows that New writes the name
    // instead of keeping what was there.
    f.edName2->setText("Someone");
    f.iPlayers = 2;
    // The setting alone changes nothing on the window.
    QVERIFY(!f.edName2->enabled());
    f.mGameNewClick(nullptr);
    QCOMPARE(editText(f.edName2), QString("Player 2"));
    QCOMPARE(editText(f.edTime2), QString("0:00,00"));
    QCOMPARE(editText(f.edScore2), QString("0"));
    // The list's type is spelt out because edits and labels are different classes: from the bare
    // pointers the compiler could not deduce a common one.
    for (Control *c : std::initializer_list<Control *>{f.edName2, f.edTime2, f.edScore2, f.laTime2, f.laScore2})
        QVERIFY(c->enabled());
    QCOMPARE(f.edName1->color(), clLime);
    QCOMPARE(f.edName2->color(), clDefault);

    // And back again: New has to clear the texts as well as disable the boxes.
    f.iPlayers = 1;
    f.mGameNewClick(nullptr);
    for (Edit *e : {f.edName2, f.edTime2, f.edScore2}) {
        QCOMPARE(QString::fromStdString(e->text()), QString());
        QVERIFY(!e->enabled());
    }
    QVERIFY(!f.laTime2->enabled() && !f.laScore2->enabled());
}

// The running turn is put together by hand, with values that differ from those of a new game, so
// that each comparison after New shows either a reset or a value deliberately left alone.
void TestMainWindow::newGameDuringARunningTurnStopsTheClock()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iPlayers = 2;
    f.mGameNewClick(nullptr);
    game.paintAll(0x00FF00);
    f.iScore1 = 7;
    f.iScore2 = 3;
    f.iPlayer = 2;
    f.rTime1 = 4.5;
    f.rTime2 = 2.5;
    f.iDiffRow = 3;
    f.iDiffCol = 4;
    f.edTime1->setText("0:04,5");
    f.edName1->setColor(clDefault);
    f.edName2->setColor(clLime);
    f.btStart->setCaption("Next");
    f.btStart->setEnabled(false);
    f.tiVelmora->setEnabled(true);

    f.mGameNewClick(nullptr);
    QVERIFY(!f.tiVelmora->enabled());
    QCOMPARE(f.iScore1, 0);
    QCOMPARE(f.iScore2, 0);
    QCOMPARE(editText(f.edTime1), QString("0:00,00"));
    QCOMPARE(editText(f.edTime2), QString("0:00,00"));
    QCOMPARE(editText(f.edScore2), QString("0"));
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Start"));
    QVERIFY(f.btStart->enabled());
    QCOMPARE(f.edName1->color(), clLime);
    QCOMPARE(f.edName2->color(), clDefault);
    // Was painted green above. One circle is enough here, as newGameLaysOutTheGrid checks the
    // whole board.
    QCOMPARE(game.right(3, 3)->brushColor(), clRed);
    // The player and the stored times are left for the next turn start to reset.
    QCOMPARE(f.iPlayer, 2);
    // These four still hold the values set by hand: code that runs between New and the next Start
    // must not take them for zeros.
    QCOMPARE(f.rTime1, 4.5);
    QCOMPARE(f.rTime2, 2.5);
    QCOMPARE(f.iDiffRow, 3);
    QCOMPARE(f.iDiffCol, 4);
}

// The changed size, the paint and the running clock give the first New something to do. The second
// starts from a new game and must leave the snapshot as it is.
void TestMainWindow::newTwiceIsNewOnce()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iPlayers = 2;
    f.iCircles = 4;
    game.paintAll(0xFF0000);
    f.tiVelmora->setEnabled(true);
    f.mGameNewClick(nullptr);
    const QStringList once = snapshot(game);
    f.mGameNewClick(nullptr);
    QCOMPARE(snapshot(game), once);
}

void TestMainWindow::namesTypedSurviveNewForPlayerOneOnly()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.show();
    auto *name1 = lineEditOf(f.edName1);
    // Without the selection the keys would add to "Player 1" instead of replacing it.
    name1->selectAll();
    QTest::keyClicks(name1, "Ada");
    QCOMPARE(editText(f.edName1), QString("Ada"));
    // Only player 1's name outlives New. Player 2's is written afresh each time, "Player 2" with
    // two players and empty with one, so "Grace" is lost although the number of players stays the
    // same.
    f.iPlayers = 2;
    f.mGameNewClick(nullptr);
    auto *name2 = lineEditOf(f.edName2);
    name2->selectAll();
    QTest::keyClicks(name2, "Grace");
    f.mGameNewClick(nullptr);
    QCOMPARE(editText(f.edName1), QString("Ada"));
    QCOMPARE(editText(f.edName2), QString("Player 2"));
    f.iPlayers = 1;
    f.mGameNewClick(nullptr);
    QCOMPARE(editText(f.edName1), QString("Ada"));
    QCOMPARE(editText(f.edName2), QString());
}

void TestMainWindow::grabShowsFiftyRedCirclesInWhiteFrames()
{
    VelmoraGame &game = m_fixture.game();
    game.f().show();
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fVelmora)));
    // Grabbing the client area leaves out the menu bar, so pixel coordinates in the image are the
    // controls' own.
    const QImage image = clientAreaOf(fVelmora)->grab().toImage();
    QCOMPARE(image.size(), QSize(1459, 500));
    // Kept in the temporary directory to be looked at; no check depends on whether it could be
    // written.
    image.save(QDir::temp().filePath("velmora-startup-window.png"));
    // Counted and compared once at the end, so a failure tells how many circles are red.
    int red = 0;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            for (int gridLeft : {10, 560}) {
                // The top left corner of the circle's square; the disc's centre lies 48 further,
                // half of 96. Row 1, column 2 on the left starts at 106, 10 and has its centre at
                // 154, 58. The point 2, 2 into the square is about 65 pixels from the centre, well
                // outside the radius of 48.
                const int x = gridLeft + 96 * (c - 1), y = 10 + 96 * (r - 1);
                if (image.pixelColor(x + 48, y + 48) == QColor(255, 0, 0))
                    ++red;
                // The square's corner lies outside the disc: the frame's white shows.
                QCOMPARE(image.pixelColor(x + 2, y + 2), QColor(255, 255, 255));
            }
    QCOMPARE(red, 50);
    // The frames' black outline, and the margin between grid and frame.
    QCOMPARE(image.pixelColor(5, 250), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(555, 250), QColor(0, 0, 0));
    // x = 7 lies between the outline at 5 and the grid at 10. The right frame's last column is 555
    // + 490 - 1 = 1044.
    QCOMPARE(image.pixelColor(7, 250), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(1044, 250), QColor(0, 0, 0));
    // Each circle draws its own colour, also after a change.
    game.right(3, 4)->setBrushColor(0x8B0000);
    // Brush colours hold red in the lowest byte and blue in the highest. 0x00FF7F is red 127 and
    // green 255, and 0x8B0000 above is blue 139, which is what the pixels below must show.
    game.left(3, 4)->setBrushColor(0x00FF7F);
    const QImage changed = clientAreaOf(fVelmora)->grab().toImage();
    // Row 3, column 4 has its centre at 560 + 288 + 48 = 896 across and 10 + 192 + 48 = 250 down.
    // The last check looks one column to the left, to see that the neighbour stayed red.
    QCOMPARE(changed.pixelColor(560 + 96 * 3 + 48, 10 + 96 * 2 + 48), QColor(0, 0, 139));
    QCOMPARE(changed.pixelColor(10 + 96 * 3 + 48, 10 + 96 * 2 + 48), QColor(127, 255, 0));
    QCOMPARE(changed.pixelColor(560 + 96 * 2 + 48, 10 + 96 * 2 + 48), QColor(255, 0, 0));
}

void TestMainWindow::anyTextInTheNameBoxesStaysAsTyped_data()
{
    // The rows stretch what a name may be: far longer than the box, several scripts and writing
    // directions, characters joined from several code points, and control characters.
    QTest::addColumn<QString>("text");
    QTest::newRow("long") << QString(5000, QChar('W'));
    QTest::newRow("non-Latin") << QString::fromUtf8("Мария 李小龍 Ελένη שרה");
    QTest::newRow("emoji") << QString::fromUtf8("🎯 Ann 👩‍👩‍👧 🇫🇷");
    // The literal is split after \x01 because a hexadecimal escape takes every hex digit that
    // follows, and the "c" would otherwise become part of it.
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\x01"
                                                             "c\x7f");
}

void TestMainWindow::anyTextInTheNameBoxesStaysAsTyped()
{
    QFETCH(QString, text);
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    // Two players, so that both name boxes are enabled and take paste and keys.
    f.iPlayers = 2;
    f.mGameNewClick(nullptr);
    f.show();
    for (Edit *box : {f.edName1, f.edName2}) {
        auto *line = lineEditOf(box);
        line->clear();
        // Pasting hands over the whole text at once, control characters included, and the box must
        // hold it unchanged.
        QGuiApplication::clipboard()->setText(text);
        line->paste();
        QCOMPARE(line->text(), text);
        line->clear();
        // Typed, each character arrives as a key press carrying its text.
        line->clear();
        // A line edit does not insert control characters that arrive as key presses, so they are
        // taken out first: the last row becomes "abc". The cut to 300 keeps the row of 5000
        // letters short.
        const QString printable = QString(text).remove(QChar('\t')).remove(QChar(0x01)).remove(QChar(0x7f)).left(300);
        // Going by code points keeps an emoji whole: it takes two QChars, and a press with half of
        // such a pair would carry no valid character.
        for (char32_t code : printable.toUcs4()) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&code, 1));
            QCoreApplication::sendEvent(line, &key);
        }
        QCOMPARE(line->text(), printable);
    }
    // The boxes draw such text, and New leaves player 1's name as it stands.
    QVERIFY(!clientAreaOf(fVelmora)->grab().isNull());
    // Put back because the loop left the printable part only; New then has to keep the full text,
    // control characters included.
    lineEditOf(f.edName1)->setText(text);
    f.mGameNewClick(nullptr);
    QCOMPARE(editText(f.edName1), text);
}

// The controls have fixed places and do not follow the window's size, whether it is far too small
// or far too large.
void TestMainWindow::resizingLeavesEveryControlInPlace()
{
    VelmoraGame &game = m_fixture.game();
    game.f().show();
    const QStringList before = snapshot(game);
    QWidget *window = windowOf(fVelmora);
    for (QSize size : {QSize(1, 1), QSize(120, 80), QSize(6000, 3000), QSize(1459, 530)}) {
        window->resize(size);
        // Lets the resize and the layout it causes run before anything is compared.
        QCoreApplication::processEvents();
        QVERIFY(!window->grab().isNull());
        QCOMPARE(snapshot(game), before);
        // Checked on its own because snapshot() records the button's caption and state but not its
        // place.
        QCOMPARE(QPoint(game.f().btStart->left(), game.f().btStart->top()), QPoint(1354, 459));
    }
}

// A state told as another with some lines changed: each change takes the place
// of the line about the same box, label, button, clock or board.
static QStringList changed(QStringList state, const QStringList &changes)
{
    // The state is a copy, so the caller's list stays as it was, and the order of its lines is
    // kept. Changing with "clock on" replaces "clock off"; if two changes name the same thing, the
    // later one wins.
    for (const QString &change : changes) {
        const QString what = change.section(' ', 0, 0);
        const auto line = std::find_if(state.begin(), state.end(),
                                       [&](const QString &seen) { return seen.section(' ', 0, 0) == what; });
        // A change that fits no line is a slip in the table, not in the game, so the whole run
        // ends instead of comparing against a wrong expectation.
        if (line == state.end())
            qFatal("no line about %s to change", qPrintable(what));
        *line = change;
    }
    return state;
}

void TestMainWindow::newAndTurnStartsResetTheBoxesAsShown_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("seen");
    // As start-up leaves it: player 1's column alone, Start offered, the clock off.
    const QStringList onePlayer = {"edName1 \"Player 1\" on lime",
                                   "edName2 \"\" off default",
                                   "edTime1 \"0:00,00\" on default",
                                   "edTime2 \"\" off default",
                                   "edScore1 \"0\" on default",
                                   "edScore2 \"\" off default",
                                   "Label1 on",
                                   "Label3 on",
                                   "laTime2 off",
                                   "laScore2 off",
                                   "btStart \"Start\" on",
                                   "clock off",
                                   "board red"};
    // Only player 2's column differs from the one-player state; lime stays with player 1.
    const QStringList twoPlayers =
        changed(onePlayer, {"edName2 \"Player 2\" on default", "edTime2 \"0:00,00\" on default",
                            "edScore2 \"0\" on default", "laTime2 on", "laScore2 on"});
    // A turn that runs: Next waits for the find, the clock goes, the board is dealt.
    const QStringList turnRuns = {"btStart \"Next\" off", "clock on", "board coloured"};
    // Two finds for player 1 and one for player 2, then the steps stop 7 ticks into player 2's
    // second turn. The rows that use this therefore press New while the clock runs.
    const QStringList twoPlayerGame = {
        "mSettingsPlayers2", "mGameNew", "name1 Ada", "name2 Bob", "turn", "tick 30", "find",  "turn",
        "tick 46",           "find",     "turn",      "tick 5",    "find", "turn",    "tick 7"};

    QTest::newRow("start-up") << QStringList() << onePlayer;
    QTest::newRow("one player: New after a find and during a turn")
        << QStringList{"name1 Ada", "turn", "tick 12", "find", "turn", "tick 3", "wrong", "mGameNew"}
        << changed(onePlayer, {"edName1 \"Ada\" on lime"});
    // "Bob" was typed as well, yet the expected name is the "Player 2" of the base state, as New
    // writes it afresh.
    QTest::newRow("two players: New during player 2's turn")
        << twoPlayerGame + QStringList{"mGameNew"} << changed(twoPlayers, {"edName1 \"Ada\" on lime"});
    QTest::newRow("two players' game, then one player and New")
        << twoPlayerGame + QStringList{"mSettingsPlayers1", "mGameNew"}
        << changed(onePlayer, {"edName1 \"Ada\" on lime"});
    // The time box is not among the changes: starting the next turn has put it back to "0:00,00",
    // while the score of the find stays.
    QTest::newRow("one player: Next after a find")
        << QStringList{"turn", "tick 12", "find", "turn"}
        << changed(onePlayer, turnRuns + QStringList{"edScore1 \"1188\" on default"});
    // 30 ticks of 100 ms make 3 seconds, shown as "0:03,0". Player 1's time stays in view during
    // player 2's turn, and both scores are still 0, since they wait for the pair of turns to be
    // complete.
    QTest::newRow("two players: player 2's turn start")
        << QStringList{"mSettingsPlayers2", "mGameNew", "turn", "tick 30", "find", "turn"}
        << changed(twoPlayers, turnRuns
                                   + QStringList{"edName1 \"Player 1\" on default", "edName2 \"Player 2\" on lime",
                                                 "edTime1 \"0:03,0\" on default"});
    // Player 1 took 30 ticks and player 2 took 46, so the pair goes to player 1. With the new turn
    // both times are back at "0:00,00" and lime is back on edName1, as in the base state.
    QTest::newRow("two players: player 1's turn start after the pair")
        << QStringList{"mSettingsPlayers2", "mGameNew", "turn", "tick 30", "find", "turn", "tick 46", "find", "turn"}
        << changed(twoPlayers, turnRuns + QStringList{"edScore1 \"1\" on default"});
    // New during player 2's turn leaves it the current player: a press before
    // Start runs player 2's clock, and Start gives the turn back to player 1.
    QTest::newRow("two players: Start after a press before it")
        << QStringList{"mSettingsPlayers2", "mGameNew", "turn",   "tick 30", "find", "turn", "tick 5",
                       "mGameNew",          "wrong",    "tick 4", "turn"}
        << changed(twoPlayers, turnRuns);
}

void TestMainWindow::newAndTurnStartsResetTheBoxesAsShown()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, seen);
    VelmoraGame &game = m_fixture.game();
    // The steps click and type on real widgets, so the window is shown before they are played.
    QVERIFY(game.showMain());
    play(game, steps);
    QCOMPARE(seenBoxes(game), seen);
}

void TestMainWindow::windowIconIsThePngsPixels_data()
{
    // The same four sizes that startUpAsAWhole expects the icon to offer.
    QTest::addColumn<int>("side");
    for (int side : {16, 32, 48, 64})
        QTest::addRow("%d", side) << side;
}

// The build turns the PNGs into pixels; the icon must be what decoding them would give.
void TestMainWindow::windowIconIsThePngsPixels()
{
    QFETCH(int, side);
    m_fixture.game();
    const QString png = QString(VELMORA_SOURCE_DIR "/data/icons/hicolor/%1x%1/apps/org.velmora.Velmora.png").arg(side);
    // Makes a missing or moved file fail under its own name, not as a difference in pixels.
    QVERIFY(QFileInfo::exists(png));
    QIcon decoded;
    decoded.addFile(png, QSize(side, side));
    const QSize size(side, side);
    // Both images take the same way through an icon and are brought to one format, because images
    // of different formats do not compare as equal even when they look the same.
    const QImage expected = decoded.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown = QApplication::windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), size);
    QCOMPARE(shown, expected);
}

void TestMainWindow::startUpAsAWhole()
{
    VelmoraGame &game = m_fixture.game();
    // The toolkit as start-up prepares it: Qt scales by the density by whole
    // factors only, so below twice the base density (the dense-screen run is at
    // 120 dpi) pixels are as given; no scale factor is set but a player's own;
    // and only the main window's closing ends the program.
    QCOMPARE(QGuiApplication::highDpiScaleFactorRoundingPolicy(), Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    // Values set in the environment would change the scale and with it the pixel sizes tested in
    // this class.
    QVERIFY(!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
    QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR") && !qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    // The font density stays the desktop's: menus and boxes follow it (tst_desktopfonts).
    QVERIFY(!QApplication::quitOnLastWindowClosed());
    QCOMPARE(QGuiApplication::applicationName(), QString("velmora"));
    QCOMPARE(QGuiApplication::desktopFileName(), QString("org.velmora.Velmora"));
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    QCOMPARE(windowOf(fVelmora)->windowIcon().availableSizes(), icon.availableSizes());

    // The main window first, then the help window; nothing shown yet.
    QVERIFY(fVelmora && fHelp);
    // The form created first becomes the main form, so the order of creation matters.
    QCOMPARE(game.app.mainForm(), static_cast<Form *>(fVelmora));
    QVERIFY(!windowOf(fVelmora)->isVisible());
    QVERIFY(!windowOf(fHelp)->isVisible());
    // Compared as a whole, so a flag too many, such as a maximize button, fails just like a
    // missing one. The help window differs only in having no minimize button.
    QCOMPARE(windowOf(fVelmora)->windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QCOMPARE(windowOf(fHelp)->windowFlags(),
             Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QCOMPARE(windowOf(fVelmora)->windowTitle(), QString("Velmora"));
    QCOMPARE(windowOf(fHelp)->windowTitle(), QString("Velmora Help"));

    // Stored descriptions stay required: a class without one is refused and changes nothing.
    TfNoDescription *stray = nullptr;
    // The refused call must leave the pointer null and the main form unchanged, so a failed
    // creation can be caught and the program go on.
    QVERIFY_THROWS_EXCEPTION(FormError, game.app.createForm(stray));
    QVERIFY(stray == nullptr);
    QCOMPARE(game.app.mainForm(), static_cast<Form *>(fVelmora));

    // Running shows the main window at its place and size, not the help window;
    // closing the main window ends the loop with status 0.
    QPoint place;
    QSize client;
    // Both start with the opposite of what is expected, so the test fails if the timer's function
    // never runs.
    bool mainShown = false, helpShown = true;
    // run() does not return until the loop ends, so the look at the windows is queued beforehand
    // and happens on the loop's first turn. The lambda only notes values: a failing QVERIFY inside
    // it would return before close() and leave the loop running.
    QTimer::singleShot(0, [&] {
        mainShown = windowOf(fVelmora)->isVisible();
        helpShown = windowOf(fHelp)->isVisible();
        place = windowOf(fVelmora)->pos();
        client = clientAreaOf(fVelmora)->size();
        fVelmora->close();
    });
    QCOMPARE(game.app.run(), 0);
    QVERIFY(mainShown);
    QVERIFY(!helpShown);
    QCOMPARE(place, QPoint(14, 57));
    QCOMPARE(client, QSize(1459, 500));
    QVERIFY(game.app.terminated());
}

namespace {

// The table below finds its offsets and expected selections in this text, so it must be the same,
// character for character, as the single line that Memo1 holds.
const QString kInstructions = QStringLiteral("The circles on both sides have identical colors (at the same position "
                                             "in the grid), except one. Find and click it at the right side as quick "
                                             "as possible!");

// The instructions shown and focused as by the player's click, and where a
// character of them lies: just after the caret placed before it, half-way
// down its line, wherever the face on this machine wraps and spaces the lines.
struct ShownInstructions {
    // The viewport, which receives the mouse and key events of the tests; edit is the text box
    // around it. Neither is owned here.
    QWidget *memo;
    QTextEdit *edit;

    QPoint at(int offset) const
    {
        // A cursor of its own on the document, so asking for a place does not move the player's
        // caret or selection.
        QTextCursor cursor(edit->document());
        cursor.setPosition(offset);
        const QRect caret = edit->cursorRect(cursor);
        // One pixel right of the caret is still the left half of the character, so a click there
        // puts the caret before it and not after. The point is in viewport coordinates, as the
        // mouse functions need it.
        return QPoint(caret.left() + 1, caret.center().y());
    }
};

// Shows and activates the window, since focus needs an active one. Trouble ends the run with
// qFatal, because QVERIFY returns without a value and can't be used in a function that has to
// return one.
ShownInstructions showInstructions(VelmoraGame &game)
{
    game.f().show();
    // The mouse reaches a text box's text through its viewport.
    QWidget *memo = textEditOf(game.f().Memo1)->viewport();
    windowOf(fVelmora)->activateWindow();
    if (!QTest::qWaitForWindowActive(windowOf(fVelmora)))
        qFatal("the main window does not become active");
    // Screen readers get at the instructions through this interface, so they have to be offered as
    // text and not just as a picture of it.
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widgetOf(game.f().Memo1));
    if (!interface || !interface->textInterface())
        qFatal("the instructions do not read as text");
    return {memo, textEditOf(game.f().Memo1)};
}

// What Copy puts on the clipboard, or "nothing" when it has nothing to copy.
QString copied(QWidget *memo)
{
    // Copy without a selection leaves the clipboard alone, so this marker survives and tells
    // "nothing selected" from a selection left over from an earlier copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing"));
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

QMenu *contextMenuOf(QWidget *memo, QPoint at)
{
    // Sent directly, so the handler has run by the time the call returns and its menu is the
    // active popup. If no menu opened, the cast gives null, which callers check.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->mapToGlobal(at));
    QCoreApplication::sendEvent(memo, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

void TestMainWindow::instructionsSelectAsAReadOnlyBox_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("selected");

    // Looked up in the text, so the rows don't depend on counted positions.
    const int identical = int(kInstructions.indexOf("identical"));
    const int find = int(kInstructions.indexOf("Find"));
    QTest::newRow("a click selects nothing") << 5 << false << QStringList() << "nothing";
    QTest::newRow("a double click selects the word") << identical + 3 << true << QStringList() << "identical";
    QTest::newRow("the first word by double click") << 1 << true << QStringList() << "The";
    // The double click selects "identical" and the key adds a single character, the blank after
    // it.
    QTest::newRow("Shift+Right extends a word") << identical + 3 << true << QStringList{"Shift+Right"} << "identical ";
    QTest::newRow("Shift+Right by character")
        << 0 << false << QStringList{"Shift+Right", "Shift+Right", "Shift+Right"} << "The";
    // Offset 4 is the "c" of "circles". Two steps right lead to 6, and one step back with Shift
    // selects character 5, the "i".
    QTest::newRow("arrows move, Shift+Left selects")
        << 4 << false << QStringList{"Right", "Right", "Shift+Left"} << "i";
    QTest::newRow("an arrow drops the selection") << identical + 3 << true << QStringList{"Right"} << "nothing";
    // A step by word goes to the start of the next word, so the blank after "circles" is selected
    // with it.
    QTest::newRow("Ctrl+Shift+Right by word") << 4 << false << QStringList{"Ctrl+Shift+Right"} << "circles ";
    QTest::newRow("Ctrl+Shift+Left by word")
        << identical << false << QStringList{"Ctrl+Shift+Left", "Ctrl+Shift+Left"} << "sides have ";
    QTest::newRow("Ctrl+Shift+End to the end")
        << find << false << QStringList{"Ctrl+Shift+End"} << kInstructions.mid(find);
    QTest::newRow("Ctrl+Shift+Home to the start")
        << find << false << QStringList{"Ctrl+Shift+Home"} << kInstructions.left(find);
    QTest::newRow("Ctrl+A selects all") << 10 << false << QStringList{"Ctrl+A"} << kInstructions;
}

void TestMainWindow::instructionsSelectAsAReadOnlyBox()
{
    QFETCH(int, offset);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, keys);
    QFETCH(QString, selected);

    const ShownInstructions shown = showInstructions(m_fixture.game());
    // The plain click comes first in every row: it sets the caret at the offset and moves the
    // focus, without which the keys would have no effect here.
    QTest::mouseClick(shown.memo, Qt::LeftButton, Qt::NoModifier, shown.at(offset));
    // The click gives it the keyboard, as it gave it to the text box.
    QVERIFY(shown.memo->hasFocus());
    if (doubleClick)
        QTest::mouseDClick(shown.memo, Qt::LeftButton, Qt::NoModifier, shown.at(offset));
    for (const QString &key : keys) {
        // The text names one key with its modifiers: "Ctrl+Shift+Left" splits into the Left key
        // and two modifiers.
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        QTest::keyClick(shown.memo, combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(copied(shown.memo), selected);
}

// The line breaks depend on the machine's font, so the expected texts are read from the layout
// once the window is shown, not written down.
void TestMainWindow::instructionsSelectByVisualLineWithTheKeyboard()
{
    const ShownInstructions shown = showInstructions(m_fixture.game());
    // The first two lines as the box wraps them.
    const QTextLayout *layout = textEditOf(m_fixture.game().f().Memo1)->document()->firstBlock().layout();
    // Positions in a layout count from the start of its block. The instructions are a single
    // block, so they serve as positions in kInstructions too.
    const QString first = kInstructions.mid(layout->lineAt(0).textStart(), layout->lineAt(0).textLength());
    const QString second = kInstructions.mid(layout->lineAt(1).textStart(), layout->lineAt(1).textLength());
    // The layout counts the blank at the wrap as part of the line. The comparison after Shift+End
    // takes exactly this one character off again.
    QVERIFY(first.endsWith(' '));
    QVERIFY(!second.isEmpty());

    QTest::mouseClick(shown.memo, Qt::LeftButton, Qt::NoModifier, shown.at(0));
    QTest::keyClick(shown.memo, Qt::Key_End, Qt::ShiftModifier);
    // Up to the end of the words on the line, not over the space where it wraps.
    QCOMPARE(copied(shown.memo), first.chopped(1));
    // Home without Shift drops the selection and puts the caret back at the start, from where the
    // next steps extend.
    QTest::keyClick(shown.memo, Qt::Key_Home);
    // Down goes from the start of the first line to the start of the second, so unlike Shift+End
    // it takes in the blank at the wrap.
    QTest::keyClick(shown.memo, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(copied(shown.memo), first);
    QTest::keyClick(shown.memo, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(copied(shown.memo), first + second);
    // Going up with Shift shrinks the selection by one line, as the fixed end stays at the start
    // of the text.
    QTest::keyClick(shown.memo, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(copied(shown.memo), first);
}

void TestMainWindow::instructionsOfferCopyAndSelectAllOnARightClick()
{
    const ShownInstructions shown = showInstructions(m_fixture.game());
    // Sets the caret and gives the focus, but selects nothing, which is the state the first menu
    // is checked in.
    QTest::mouseClick(shown.memo, Qt::LeftButton, Qt::NoModifier, shown.at(3));

    // Nothing selected: Copy is offered greyed, Select All is not.
    QPointer<QMenu> menu = contextMenuOf(shown.memo, shown.at(3));
    // The pointer is a QPointer, which turns null when the menu is deleted; the checks after
    // closing rely on that.
    QVERIFY(menu);
    QStringList entries;
    QList<QAction *> actions;
    for (QAction *action : menu->actions())
        if (!action->isSeparator()) {
            // Qt writes the shortcut into the entry, after a tab.
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
            actions << action;
        }
    QCOMPARE(entries, (QStringList{"&Copy", "Select All"}));
    QVERIFY(!actions[0]->isEnabled());
    QVERIFY(actions[1]->isEnabled());
    // Works on the text box itself, so the selection is still there when the second menu is
    // opened.
    actions[1]->trigger();
    // Closed, it goes: a menu is made for each click.
    menu->close();
    // The closed menu is deleted by a posted event that ordinary event processing would not
    // deliver at this point, so such events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!menu);

    // With the whole text selected, Copy copies it.
    menu = contextMenuOf(shown.memo, shown.at(3));
    QVERIFY(menu);
    // Copy comes first, as the list of entries above has established.
    QAction *copy = menu->actions().constFirst();
    QVERIFY(copy->isEnabled());
    // The marker again, so that the text found afterwards must come from this trigger.
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing"));
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), kInstructions);
    // Closed, it goes: a menu is made for each click.
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!menu);
}

// Creates main() for this test program. The generated .moc file has to be included below the class
// because the class, with its Q_OBJECT, is declared in this source file and not in a header.
VELMORA_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
