/*
 * Drives the game form through its own event handlers and compares the resulting fields, colours,
 * boxes, button and clock with worked-out values. A typical test queues random draws for one turn,
 * calls the start handler, advances the clock with scripted ticks and presses circles of the right
 * grid. Queued draws must match what the turn start asks for, in the same order, so the script has
 * to be filled before the start. Settings chosen between these steps show which changes wait for a
 * new game and which act at once. The last test swaps the script for the run's own random source.
 */
#include "game/palette.h"
#include "testmain.h"
#include "velmoragame.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

// Gives the scripted draw for cell (r, c) of an n by n board with k colours. Draws count from 0
// while the colour columns used here count from 1, hence the "+ 1" wherever a draw is looked up in
// CircleColors.
int patternDraw(int r, int c, int n, int k) { return VelmoraGame::patternDraw(r, c, n, k); }

} // namespace

class TestPlay : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so scores, times
    // and settings start fresh and no test depends on the one before it.
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void turnStartColoursBothGridsFromTheScriptedDraws();
    void sixColoursAlwaysTakeTwoAttemptsAndTheCountersAccumulate();
    void threeColoursOnFourByFourAreAcceptedOnceEachWasDrawnThreeTimes();
    void easyColoursSkipTheFamilyDraw();
    void turnStartsResetTheTimesOnlyWhenPlayerOneBegins_data();
    void turnStartsResetTheTimesOnlyWhenPlayerOneBegins();
    void theClockRunsAfterATurnStart();
    void tickWritesTheCurrentPlayersBox();
    void everyRightCircleJudgesItsOwnPair_data();
    void everyRightCircleJudgesItsOwnPair();
    void wrongPressAddsPenaltyAndRestartsClock();
    void pressBeforeTheFirstStartIsAWrongPress();
    void secondPressOnTheFoundCircleScoresAgain();
    void wrongPressAfterAFindRunsTheClockWithNextEnabled();
    void twoPlayerRounds_data();
    void twoPlayerRounds();
    void findByPlayerOneScoresNothing();
    void playersDownToOneMidTurnScoreByTheOnePlayerRule();
    void playersUpToTwoMidTurnWriteTheSecondScore();
    void smallerGridWithoutNewKeepsTheFifthRowAndColumn();
    void largerGridWithoutNewMayHideTheDifferingCircle();
    void onePlayerFindNeverWritesTheSecondScore();
    void rightAndMiddleButtonsCount();
    void aDoubleClickIsTwoPresses();
    void pressesOnTheLeftGridDoNothing();
    void twoRunsDealDifferentBoards();

private:
    GameFixture m_fixture;
};

void TestPlay::turnStartColoursBothGridsFromTheScriptedDraws()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    ScriptedRandom &script = *game.script;
    // The first number is the size of the range drawn from, the second the value returned. Value 0
    // of 3 selects CircleColors[1], because row 0 holds the easy colours, which are reached
    // without this draw.
    script.add(3, 0); // reds
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            script.add(4, patternDraw(r, c, 5, 4));
    script.add(5, 2); // row 3
    script.add(5, 3); // column 4
    // The partner at (3, 4) has index 2. Draw 1 gives index 2 again and is rejected, so draw 3
    // with index 4 is the one painted. Without the rejection the pair would look equal and the
    // turn would have no find.
    script.add(4, 1); // index 2: the partner's own colour, drawn again
    script.add(4, 3); // index 4

    f.btStartClick(f.btStart);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error()));
    // 1 family draw, 25 cells, row and column, and 2 tries for the differing colour make 30.
    QCOMPARE(script.consumed(), std::size_t(30));
    QCOMPARE(f.iDiffRow, 3);
    QCOMPARE(f.iDiffCol, 4);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const TColor expected = CircleColors[1][patternDraw(r, c, 5, 4) + 1];
            QCOMPARE(game.left(r, c)->brushColor(), expected);
            if (r == 3 && c == 4)
                QCOMPARE(game.right(r, c)->brushColor(), CircleColors[1][4]);
            else
                QCOMPARE(game.right(r, c)->brushColor(), expected);
        }
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Next"));
    QVERIFY(!f.btStart->enabled());
    QVERIFY(f.tiVelmora->enabled());
    QCOMPARE(f.edName1->color(), clLime);
    QCOMPARE(editText(f.edTime1), QString("0:00,00"));
}

void TestPlay::sixColoursAlwaysTakeTwoAttemptsAndTheCountersAccumulate()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iColors = 6;
    ScriptedRandom &script = *game.script;
    // Value 2 of 3 leads to CircleColors[3], the row that the comparisons below use.
    script.add(3, 2); // greens
    // First attempt: colours 1 to 5 five times each, 6 never; the test fails.
    for (int i = 0; i < 25; ++i)
        script.add(6, i % 5);
    // Second attempt: colours 2 to 6 five times each. Alone it lacks colour 1;
    // added to the first it passes.
    std::vector<int> second;
    // Kept in a vector because the left grid must end up showing this attempt alone. The first
    // attempt adds only to the counters: colour 1 stands at 5 + 0, colour 6 at 0 + 5, and the four
    // between at 10.
    second.reserve(25);
    for (int i = 0; i < 25; ++i)
        second.push_back(1 + i % 5);
    script.addAll(6, second);
    // Row 1 and column 1: the partner is second[0] = 1, so index 2. The single draw of index 1
    // already differs, and no further try is consumed.
    script.add(5, 0);
    script.add(5, 0);
    script.add(6, 0); // index 1, which differs from the partner's index 2

    f.btStartClick(f.btStart);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error()));
    QCOMPARE(script.consumed(), std::size_t(1 + 50 + 2 + 1));
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const TColor expected = CircleColors[3][second[(r - 1) * 5 + (c - 1)] + 1];
            QCOMPARE(game.left(r, c)->brushColor(), expected);
            // Index 1 came up only in the first attempt, so finding it on the left would mean that
            // colours of the rejected attempt had survived.
            QVERIFY(expected != CircleColors[3][1]);
        }
    QCOMPARE(game.right(1, 1)->brushColor(), CircleColors[3][1]);
}

void TestPlay::threeColoursOnFourByFourAreAcceptedOnceEachWasDrawnThreeTimes()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iCircles = 4;
    f.iColors = 3;
    // The new game puts the 4 by 4 size into the layout, which hides the fifth row and column. The
    // turn start alone would not do that.
    f.mGameNewClick(nullptr);
    ScriptedRandom &script = *game.script;
    script.add(3, 1); // blues
    // Colour 1 twice, then once more in the second attempt: 3 in all.
    std::vector<int> first = {0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    // Over both attempts colour 1 reaches 2 + 1 = 3, colour 2 reaches 7 + 7 = 14 and colour 3
    // reaches 7 + 8 = 15. Colour 1 is therefore the one that decides between a further attempt and
    // acceptance.
    std::vector<int> second = {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    script.addAll(3, first);
    script.addAll(3, second);
    script.add(4, 3);
    script.add(4, 3); // (4, 4), whose partner has index 3
    script.add(3, 2); // index 3 again
    script.add(3, 2);
    script.add(3, 0); // index 1 at last

    f.btStartClick(f.btStart);
    QVERIFY2(script.error().isEmpty(), qPrintable(script.error()));
    // 1 family draw, two attempts of 16 cells, row and column, and 3 tries for the differing
    // colour: 38 draws.
    QCOMPARE(script.consumed(), std::size_t(1 + 32 + 2 + 3));
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(game.left(r, c)->brushColor(), CircleColors[2][second[(r - 1) * 4 + (c - 1)] + 1]);
    QCOMPARE(game.right(4, 4)->brushColor(), CircleColors[2][1]);
    // The hidden fifth row and column are not painted.
    QCOMPARE(game.left(5, 5)->brushColor(), clRed);
    QCOMPARE(game.right(2, 5)->brushColor(), clRed);
}

void TestPlay::easyColoursSkipTheFamilyDraw()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    VelmoraGame::choose(f.mSettingsColorsEasy);
    QVERIFY(f.mSettingsColorsEasy->checked());
    f.iColors = 5;
    // A family of -1 leaves the family draw out of the script. If the turn start asked for one all
    // the same, the queued draws would no longer line up with its requests.
    game.scriptTurn(5, 5, -1, 2, 2);
    f.btStartClick(f.btStart);
    QVERIFY2(game.script->error().isEmpty(), qPrintable(game.script->error()));
    QCOMPARE(game.script->remaining(), std::size_t(0));
    QCOMPARE(game.left(1, 5)->brushColor(), CircleColors[0][patternDraw(1, 5, 5, 5) + 1]);
    // The line above reads the same table as the game and would follow a changed entry. The
    // literal pins the entry itself.
    QCOMPARE(game.left(1, 5)->brushColor(), TColor(0x007DFA));
}

void TestPlay::turnStartsResetTheTimesOnlyWhenPlayerOneBegins_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QStringList>("turns");
    // Before each turn start the times are 7.5 and 8.5 s and their boxes say "kept";
    // each line is what a turn start leaves: the player, the name boxes' colours, both times.
    QTest::newRow("one player: each turn is player 1's, player 2's time stays")
        << 1
        << QStringList{"player 1; names lime default; times 0 \"0:00,00\" 8.5 \"kept\"",
                       "player 1; names lime default; times 0 \"0:00,00\" 8.5 \"kept\"",
                       "player 1; names lime default; times 0 \"0:00,00\" 8.5 \"kept\""};
    QTest::newRow("two players: turns alternate, player 1's start resets both")
        << 2
        << QStringList{"player 1; names lime default; times 0 \"0:00,00\" 0 \"0:00,00\"",
                       "player 2; names default lime; times 7.5 \"kept\" 8.5 \"kept\"",
                       "player 1; names lime default; times 0 \"0:00,00\" 0 \"0:00,00\"",
                       "player 2; names default lime; times 7.5 \"kept\" 8.5 \"kept\""};
}

// Calls the start handler directly, which works although the button is disabled after the first
// turn start. That allows several turns in a row without a find in between.
void TestPlay::turnStartsResetTheTimesOnlyWhenPlayerOneBegins()
{
    QFETCH(int, players);
    QFETCH(QStringList, turns);
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iPlayers = players;
    f.mGameNewClick(nullptr);
    auto colour = [](TColor c) {
        return c == clLime ? QString("lime") : c == clDefault ? QString("default") : QString::number(c, 16);
    };
    // 17 significant digits keep a tiny deviation visible: a time of almost 7.5 would not print as
    // 7.5.
    auto time = [](double seconds, const Edit *box) {
        return QString("%1 \"%2\"").arg(QString::number(seconds, 'g', 17), editText(box));
    };
    QStringList seen;
    for (qsizetype turn = 0; turn < turns.size(); ++turn) {
        // Written anew before each start, so a value still present afterwards was left alone by
        // that start and not by an earlier one. Seeing 7.5 and "kept" in player 2's turn proves
        // that neither time nor box was touched.
        f.rTime1 = 7.5;
        f.rTime2 = 8.5;
        f.edTime1->setText("kept");
        f.edTime2->setText("kept");
        game.scriptTurn(5, 4, 0, 1, 1);
        f.btStartClick(f.btStart);
        seen << QString("player %1; names %2 %3; times %4 %5")
                    .arg(f.iPlayer)
                    .arg(colour(f.edName1->color()), colour(f.edName2->color()), time(f.rTime1, f.edTime1),
                         time(f.rTime2, f.edTime2));
    }
    // Comparing the whole list at once also checks the number of turns and the order of the
    // players.
    QCOMPARE(seen, turns);
    QVERIFY2(game.script->error().isEmpty(), qPrintable(game.script->error()));
}

void TestPlay::theClockRunsAfterATurnStart()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    game.scriptTurn(5, 4, 0, 1, 1);
    QTest::mouseClick(widgetOf(f.btStart), Qt::LeftButton);
    QVERIFY(f.tiVelmora->enabled());
    // Waits on the real timer, unlike the tests that call tick(). One timeout within two seconds
    // is enough.
    QSignalSpy ticks(qtimerOf(f.tiVelmora), &QTimer::timeout);
    QVERIFY(ticks.wait(2000));
    QVERIFY(f.rTime1 > 0.0);
    // A turn start writes "0:00,00" with 7 characters, a tick writes the form "0:00,1" with 6. The
    // length shows that a tick wrote the box without fixing how many ticks have passed.
    QCOMPARE(editText(f.edTime1).size(), 6);
    // A disabled button takes no click: no second turn start draws anything.
    QTest::mouseClick(widgetOf(f.btStart), Qt::LeftButton);
    QCOMPARE(game.script->remaining(), std::size_t(0));
    QVERIFY2(game.script->error().isEmpty(), qPrintable(game.script->error()));
}

void TestPlay::tickWritesTheCurrentPlayersBox()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iPlayers = 2;
    f.mGameNewClick(nullptr);
    QCOMPARE(editText(f.edTime1), QString("0:00,00"));
    game.tick();
    QCOMPARE(editText(f.edTime1), QString("0:00,1"));
    QCOMPARE(editText(f.edTime2), QString("0:00,00"));
    f.iPlayer = 2;
    game.tick(12);
    // Twelve steps of 0.1 add up to 1.2, whose nearest double lies just below 1.2. The box cuts
    // the digits off after the tenth instead of rounding, so it reads 1,1. The thirteenth step
    // gives 1.3, just above, and shows 1,3.
    QCOMPARE(editText(f.edTime2), QString("0:01,1"));
    QCOMPARE(editText(f.edTime1), QString("0:00,1"));
    // In a one-player game too, player 2's box takes the ticks while iPlayer is 2.
    f.iPlayers = 1;
    f.mGameNewClick(nullptr);
    // The new game empties the box of the absent second player but keeps both iPlayer at 2 and
    // rTime2 at 1.2. The next tick therefore continues to 1.3 and fills the box again.
    QCOMPARE(editText(f.edTime2), QString());
    game.tick();
    QCOMPARE(editText(f.edTime2), QString("0:01,3"));
    QCOMPARE(f.rTime2, 1.3);
}

void TestPlay::everyRightCircleJudgesItsOwnPair_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Numbers run row by row from 1: number 7 gives 6 / 5 + 1 = row 2 and 6 % 5 + 1 = column 2.
    for (int number = 1; number <= 25; ++number)
        QTest::addRow("shCircle2%02d", number) << (number - 1) / 5 + 1 << (number - 1) % 5 + 1;
}

void TestPlay::everyRightCircleJudgesItsOwnPair()
{
    QFETCH(int, row);
    QFETCH(int, column);
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    // No turn has started, so the pairs still have equal colours and this call creates the only
    // difference. A press is judged by the two colours of its pair; the drawn row and column play
    // no part.
    game.right(row, column)->setBrushColor(0xFF0000);
    game.press(row, column);
    QCOMPARE(f.iScore1, 1200);
    QCOMPARE(editText(f.edScore1), QString("1200"));
    QCOMPARE(f.rTime1, 0.0);
    // The neighbour in reading order is a pair of equal colours.
    const int other = (5 * (row - 1) + column) % 25;
    game.press(other / 5 + 1, other % 5 + 1);
    QCOMPARE(f.iScore1, 1200);
    QCOMPARE(f.rTime1, 15.0);
}

void TestPlay::wrongPressAddsPenaltyAndRestartsClock()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    game.scriptTurn(5, 4, 0, 2, 3);
    f.btStartClick(f.btStart);
    game.tick(8);
    QCOMPARE(editText(f.edTime1), QString("0:00,7"));
    // No real tick may fall between the scripted ones; the interval's restart shows all the same.
    QTimer *clock = qtimerOf(f.tiVelmora);
    // An hour keeps real ticks out of the test. Switching the clock off and on begins an interval
    // of the new length.
    f.tiVelmora->setInterval(3600 * 1000);
    f.tiVelmora->setEnabled(false);
    f.tiVelmora->setEnabled(true);
    // Some of the interval must have passed before it is measured. Otherwise the remaining time
    // could already be the full hour, and a restart could not make it larger.
    QTest::qWait(40);
    const int before = clock->remainingTime();
    game.press(1, 1);
    // Spelled out as eight steps and then the penalty, in the order in which the clock adds them.
    // The eight steps end just below 0.8, which is why the box reads 0:00,7.
    QCOMPARE(f.rTime1, 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 15.0);
    QVERIFY(f.tiVelmora->enabled());
    QVERIFY2(clock->remainingTime() > before, "the press did not start a fresh interval");
    // The box shows the penalty only with the next tick.
    QCOMPARE(editText(f.edTime1), QString("0:00,7"));
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        game.tick();
        shown << editText(f.edTime1);
    }
    QCOMPARE(shown, (QStringList{"0:15,9", "0:16,0", "0:16,1"}));
    QCOMPARE(f.iScore1, 0);
    QCOMPARE(editText(f.edScore1), QString("0"));
    QVERIFY(!f.btStart->enabled());
}

void TestPlay::pressBeforeTheFirstStartIsAWrongPress()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    // Before the first turn both circles of a pair have the same colour, so the press costs 15 s
    // and sets the clock running while the button still says "Start".
    game.press(3, 3);
    QCOMPARE(f.rTime1, 15.0);
    QVERIFY(f.tiVelmora->enabled());
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Start"));
    game.tick();
    // 15 + 0.1 is stored just below 15.1, and cutting off after the tenth leaves 15,0.
    QCOMPARE(editText(f.edTime1), QString("0:15,0"));
    game.scriptTurn(5, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    QCOMPARE(f.rTime1, 0.0);
    QCOMPARE(editText(f.edTime1), QString("0:00,00"));
    QVERIFY(f.tiVelmora->enabled());
}

void TestPlay::secondPressOnTheFoundCircleScoresAgain()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    game.scriptTurn(5, 4, 0, 4, 2);
    f.btStartClick(f.btStart);
    game.tick(30);
    game.press(4, 2);
    // Each tenth of a second costs one point: 30 ticks turn 1200 into 1170.
    QCOMPARE(f.iScore1, 1170);
    QVERIFY(!f.tiVelmora->enabled());
    QVERIFY(f.btStart->enabled());
    // A find stops the clock but leaves the time and the colours as they are, so the same press
    // earns the same 1170 once more: 2340.
    game.press(4, 2);
    QCOMPARE(f.iScore1, 2340);
    QCOMPARE(editText(f.edScore1), QString("2340"));
    QVERIFY(!f.tiVelmora->enabled());
}

void TestPlay::wrongPressAfterAFindRunsTheClockWithNextEnabled()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    game.scriptTurn(5, 4, 0, 1, 2);
    f.btStartClick(f.btStart);
    game.press(1, 2);
    QCOMPARE(f.iScore1, 1200);
    game.press(1, 1);
    QVERIFY(f.tiVelmora->enabled());
    QVERIFY(f.btStart->enabled());
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Next"));
    game.tick(3);
    game.press(1, 2);
    // 15.3 s are 153 tenths, and 1200 - 153 = 1047 is added to the 1200 of the first find.
    QCOMPARE(f.iScore1, 1200 + 1047); // scored with the larger time: 15 s and 3 ticks
    // The clock that ran on is switched on again by the next turn start, which changes nothing.
    game.press(2, 2);
    game.scriptTurn(5, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    QVERIFY(f.tiVelmora->enabled());
}

void TestPlay::twoPlayerRounds_data()
{
    QTest::addColumn<int>("wrong1");
    QTest::addColumn<int>("ticks1");
    QTest::addColumn<int>("wrong2");
    QTest::addColumn<int>("ticks2");
    QTest::addColumn<bool>("byDifference");
    QTest::addColumn<int>("score1");
    QTest::addColumn<int>("score2");
    QTest::newRow("player 1 faster") << 0 << 30 << 0 << 46 << false << 1 << 0;
    QTest::newRow("player 2 faster") << 0 << 46 << 0 << 30 << false << 0 << 1;
    QTest::newRow("equal times score for both") << 0 << 25 << 0 << 25 << false << 1 << 1;
    QTest::newRow("by difference, 30 against 46 ticks") << 0 << 30 << 0 << 46 << true << 16 << 0;
    // The penalty counts as 150 tenths: 15 + 2.0 = 17.0 s against 3.5 s. The difference of 13.5 s
    // gives player 2, the faster one, 135 points.
    QTest::newRow("by difference, a wrong press and 20 ticks against 35") << 1 << 20 << 0 << 35 << true << 0 << 135;
    QTest::newRow("by difference, equal times score 0 each") << 0 << 25 << 0 << 25 << true << 0 << 0;
}

void TestPlay::twoPlayerRounds()
{
    QFETCH(int, wrong1);
    QFETCH(int, ticks1);
    QFETCH(int, wrong2);
    QFETCH(int, ticks2);
    QFETCH(bool, byDifference);
    QFETCH(int, score1);
    QFETCH(int, score2);
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    VelmoraGame::choose(f.mSettingsPlayers2);
    if (byDifference)
        VelmoraGame::choose(f.mSettingsTScoring);
    // Starts the two-player game with the chosen settings, so that the first turn below is player
    // 1's and the second player 2's.
    f.mGameNewClick(nullptr);
    const int wrongs[] = {wrong1, wrong2};
    const int ticks[] = {ticks1, ticks2};
    for (int player = 0; player < 2; ++player) {
        // The player number doubles as the family value, so the two boards use different colour
        // rows. The differing pair is (3, 3) in both, which makes the presses on (1, 1) wrong
        // ones.
        game.scriptTurn(5, 4, player, 3, 3);
        f.btStartClick(f.btStart);
        for (int i = 0; i < wrongs[player]; ++i)
            game.press(1, 1);
        game.tick(ticks[player]);
        game.press(3, 3);
    }
    QCOMPARE(f.iScore1, score1);
    QCOMPARE(f.iScore2, score2);
    QCOMPARE(editText(f.edScore1), QString::number(score1));
    QCOMPARE(editText(f.edScore2), QString::number(score2));
    QVERIFY(f.btStart->enabled());
    QVERIFY(!f.tiVelmora->enabled());
}

void TestPlay::findByPlayerOneScoresNothing()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.iPlayers = 2;
    f.mGameNewClick(nullptr);
    // Set after the new game and only in the fields, not in the boxes. The boxes reading 4 and 2
    // at the end shows that they were rewritten from unchanged scores: a round is scored once
    // player 2 has found the circle too.
    f.iScore1 = 4;
    f.iScore2 = 2;
    game.scriptTurn(5, 4, 0, 2, 2);
    f.btStartClick(f.btStart);
    game.tick(5);
    game.press(2, 2);
    QCOMPARE(f.iScore1, 4);
    QCOMPARE(f.iScore2, 2);
    QCOMPARE(editText(f.edScore1), QString("4"));
    QCOMPARE(editText(f.edScore2), QString("2"));
    QVERIFY(f.btStart->enabled());
    QVERIFY(!f.tiVelmora->enabled());
}

// Two players down to one during player 2's turn: one-player points from player 1's time.
void TestPlay::playersDownToOneMidTurnScoreByTheOnePlayerRule()
{
    // Player 1's 30 ticks give 1200 - 30 = 1170. Using player 2's 10 ticks would give 1190, so the
    // result tells which time was scored.
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    VelmoraGame::choose(f.mSettingsPlayers2);
    f.mGameNewClick(nullptr);
    game.scriptTurn(5, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    game.tick(30);
    game.press(1, 1);
    game.scriptTurn(5, 4, 0, 2, 2);
    f.btStartClick(f.btStart);
    game.tick(10);
    VelmoraGame::choose(f.mSettingsPlayers1);
    game.press(2, 2);
    QCOMPARE(f.iScore1, 1170);
    QCOMPARE(f.iScore2, 0);
    QCOMPARE(editText(f.edScore2), QString("0"));
}

// One player up to two: a find by player 1 writes the second score box, still disabled.
void TestPlay::playersUpToTwoMidTurnWriteTheSecondScore()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    game.scriptTurn(5, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    // The player count takes effect for the next press, while the second player's boxes stay
    // disabled because no new game follows.
    VelmoraGame::choose(f.mSettingsPlayers2);
    // A marker text, since the expected "0" could otherwise have been in the box before the press.
    f.edScore2->setText("not written yet");
    game.press(1, 1);
    QCOMPARE(f.iScore1, 0);
    QCOMPARE(editText(f.edScore2), QString("0"));
    QVERIFY(!f.edScore2->enabled());
    // The next turn goes to player 2, highlighting its empty name box.
    game.scriptTurn(5, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    QCOMPARE(f.iPlayer, 2);
    QCOMPARE(f.edName2->color(), clLime);
    QVERIFY(!f.edName2->enabled());
}

void TestPlay::smallerGridWithoutNewKeepsTheFifthRowAndColumn()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    game.scriptTurn(5, 4, 0, 5, 2);
    f.btStartClick(f.btStart);
    game.press(5, 2);
    QCOMPARE(f.iScore1, 1200);
    const TColor kept = game.right(5, 2)->brushColor();
    // Without a new game the smaller size governs only the draws of the next turn. The layout
    // stays at 5 by 5, so the outer circles remain visible, pressable and in their old colours.
    VelmoraGame::choose(f.mSettingsCircles4);
    game.scriptTurn(4, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    QVERIFY2(game.script->error().isEmpty(), qPrintable(game.script->error()));
    QCOMPARE(game.right(5, 2)->brushColor(), kept);
    QVERIFY(game.right(5, 2)->visible());
    QCOMPARE(game.right(5, 2)->width(), 96);
    // The pair that differed in the last turn still differs: pressing it is a find.
    game.press(5, 2);
    // The turn start set the time back to 0, so this find brings the full 1200 again. Two pairs
    // differ at this moment, (1, 1) and (5, 2).
    QCOMPARE(f.iScore1, 2400);
}

void TestPlay::largerGridWithoutNewMayHideTheDifferingCircle()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    VelmoraGame::choose(f.mSettingsCircles4);
    f.mGameNewClick(nullptr);
    // The reverse case: the layout is still 4 by 4 while the draws cover 5 by 5, so the differing
    // cell may fall on a circle that is not shown.
    VelmoraGame::choose(f.mSettingsCircles5);
    game.scriptTurn(5, 4, 0, 5, 5);
    f.btStartClick(f.btStart);
    QVERIFY2(game.script->error().isEmpty(), qPrintable(game.script->error()));
    QVERIFY(!game.right(5, 5)->visible());
    QVERIFY(game.right(5, 5)->brushColor() != game.left(5, 5)->brushColor());
    f.show();
    // Where the hidden circle lies, the visible circle (4, 4) of the 4 x 4 layout takes the press.
    VelmoraGame::pressAt(fVelmora, QPoint(944 + 48, 394 + 48));
    QCOMPARE(f.iScore1, 0);
    QCOMPARE(f.rTime1, 15.0);
    QVERIFY(!f.btStart->enabled());
}

void TestPlay::onePlayerFindNeverWritesTheSecondScore()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    // The marker text and the odd score of 5 reveal a write to either the box or the field.
    f.edScore2->setText("untouched");
    f.iScore2 = 5;
    game.scriptTurn(5, 4, 0, 3, 1);
    f.btStartClick(f.btStart);
    game.press(3, 1);
    QCOMPARE(f.iScore1, 1200);
    QCOMPARE(f.iScore2, 5);
    QCOMPARE(editText(f.edScore2), QString("untouched"));
}

void TestPlay::aDoubleClickIsTwoPresses()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fVelmora)));
    QWidget *window = windowOf(fVelmora);
    // The centre of circle (1, 1) of the right grid, given in client coordinates and mapped to the
    // window, because the events are sent to the native window.
    const QPoint at = clientAreaOf(fVelmora)->mapTo(window, QPoint(560 + 48, 10 + 48));
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // The pair has equal colours, so both presses are wrong and cost 15 s each. Counting only the
    // first would leave 15.
    QCOMPARE(f.rTime1, 30.0);
}

void TestPlay::rightAndMiddleButtonsCount()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    // The pair keeps differing after a find, so the right and the middle button can each score the
    // full 1200 on it with the time still at 0.
    game.right(2, 4)->setBrushColor(0x00FF00);
    game.press(2, 4, MouseButton::Right);
    QCOMPARE(f.iScore1, 1200);
    game.press(2, 4, MouseButton::Middle);
    QCOMPARE(f.iScore1, 2400);
    game.press(1, 1, MouseButton::Right);
    QCOMPARE(f.rTime1, 15.0);
}

void TestPlay::pressesOnTheLeftGridDoNothing()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.show();
    // Makes the pair (2, 2) differ, so that a press on the left circle would score if it were
    // judged like one on the right.
    game.left(2, 2)->setBrushColor(0x00FF00);
    // The first point is the centre of left circle (2, 2), as columns and rows lie 96 apart from
    // 10 on. The others lie outside both grids.
    for (QPoint at : {QPoint(106 + 48, 106 + 48), QPoint(7, 250), QPoint(1120, 115), QPoint(1300, 400)})
        VelmoraGame::pressAt(fVelmora, at);
    pressControl(game.left(2, 2), Qt::LeftButton, Qt::NoModifier, QPoint(48, 48));
    QCOMPARE(f.rTime1, 0.0);
    QCOMPARE(f.iScore1, 0);
    QVERIFY(!f.tiVelmora->enabled());
    // The margin between a grid and its frame ignores presses too.
    VelmoraGame::pressAt(fVelmora, QPoint(557, 250));
    QCOMPARE(f.rTime1, 0.0);
    // A right-grid corner, outside the disc, is part of the circle.
    VelmoraGame::pressAt(fVelmora, QPoint(561, 11));
    QCOMPARE(f.rTime1, 15.0);
}

// The run's own source, seeded from the tick count at start-up: a run that
// starts at a later tick deals another first board.
void TestPlay::twoRunsDealDifferentBoards()
{
    // Starts one turn and returns the colours of both grids as text, left/right for each cell in
    // six hex digits, so that two boards can be compared and printed after the first game is gone.
    auto firstBoard = [this] {
        VelmoraGame &game = m_fixture.game();
        game.f().btStartClick(game.f().btStart);
        QStringList board;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                board << QString("%1/%2")
                             .arg(game.left(r, c)->brushColor(), 6, 16, QChar('0'))
                             .arg(game.right(r, c)->brushColor(), 6, 16, QChar('0'));
        return board;
    };
    // init has already started a game with scripted draws; it has to end before one with the run's
    // own source can begin.
    m_fixture.stop();
    m_fixture.start(VelmoraGame::Draws::System);
    // Read after the start, so the seed was taken at this tick or earlier. Waiting until the count
    // has moved on gives the second run a different seed even when the first took less than a
    // millisecond.
    const std::uint32_t started = millisecondTickCount();
    const QStringList first = firstBoard();
    m_fixture.stop();
    while (millisecondTickCount() == started) {
    }
    m_fixture.start(VelmoraGame::Draws::System);
    const QStringList second = firstBoard();
    QVERIFY2(first != second, qPrintable("both runs dealt " + first.join(' ')));
}

VELMORA_TEST_MAIN(TestPlay)
#include "tst_play.moc"
