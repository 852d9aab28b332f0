/*
 * Holds the rule functions for time text, scoring, colour balance, the palette and spoken
 * sentences to tables of expected values, with no window or event loop. Qt Test runs a slot ending
 * in _data first to fill a table, then calls the slot of the same name once per row, where QFETCH
 * reads the columns by name and type. Times reach the functions through two helpers that repeat
 * the program's additions, since many expected texts depend on the rounding error that builds up
 * in them. No state passes from one test to the next.
 */
#include "game/palette.h"
#include "game/rules.h"

#include <QTest>

#include <cmath>

// Times are built as the program builds them: repeated + 0.1 per tick, + 15.0 per wrong press.
static double ticksFrom(double start, int ticks)
{
    // Multiplying ticks by 0.1 would round once and give other last bits than adding step by step.
    // Eight additions of 0.1 end just under 0.8, which is why tick 8 is expected to read 0:00,7.
    double t = start;
    for (int i = 0; i < ticks; ++i)
        t = t + kTickSeconds;
    return t;
}

static double penalties(int count)
{
    // Multiples of 15 are exact in a double, so this sum carries no error of its own: penalties(2)
    // is exactly 30.0. Passed to ticksFrom as its start, it stands for wrong presses made before
    // the first tick.
    double t = 0.0;
    for (int i = 0; i < count; ++i)
        t = t + 15.0;
    return t;
}

// A data slot is tied to its test by name alone, so the two must be renamed together. Because
// Q_OBJECT stands in a .cpp file, the moc output has to be included at the end.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void timeTextOfTicks_data();
    void timeTextOfTicks();
    void timeTextAfterPenalties_data();
    void timeTextAfterPenalties();
    void timeTextMinutesGoPastAnHour();
    void onePlayerPoints_data();
    void onePlayerPoints();
    void timeDifferencePoints_data();
    void timeDifferencePoints();
    void roundingIsHalfToEven();
    void pointsStayInRangeForHugeTimes();
    void balanceTest_data();
    void balanceTest();
    void paletteFamiliesHoldDistinctColours();
    void colourWords_data();
    void colourWords();
    void colourWordsTellEveryColourInPlayApart();
    void wrongPickText_data();
    void wrongPickText();
    void findText_data();
    void findText();
};

void TestRules::timeTextOfTicks_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");
    // Entry i belongs to tick i + 1. The lag of a tenth comes and goes: ticks 8, 10, 11 and 12
    // read one low, while 9 and 13 read true, so no fixed correction would reproduce this list.
    const char *firstFifteen[] = {"0:00,1", "0:00,2", "0:00,3", "0:00,4", "0:00,5", "0:00,6", "0:00,7", "0:00,7",
                                  "0:00,9", "0:00,9", "0:01,0", "0:01,1", "0:01,3", "0:01,4", "0:01,5"};
    for (int i = 0; i < 15; ++i)
        QTest::addRow("tick %d", i + 1) << i + 1 << QString(firstFifteen[i]);
    // These rows sit where the lag begins, ends or meets a carry. Tick 1200 still reads 1:59,9 and
    // tick 1201 goes straight to 2:00,0, whereas tick 600 reaches 1:00,0 on time.
    QTest::newRow("tick 45") << 45 << "0:04,5";
    QTest::newRow("tick 46 shows a tenth less") << 46 << "0:04,5";
    QTest::newRow("tick 100") << 100 << "0:09,9";
    QTest::newRow("tick 189") << 189 << "0:18,8";
    QTest::newRow("tick 190") << 190 << "0:19,0";
    QTest::newRow("tick 599") << 599 << "0:59,9";
    QTest::newRow("tick 600") << 600 << "1:00,0";
    QTest::newRow("tick 1200") << 1200 << "1:59,9";
    QTest::newRow("tick 1201") << 1201 << "2:00,0";
}

void TestRules::timeTextOfTicks()
{
    QFETCH(int, ticks);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(TimeText(ticksFrom(0.0, ticks))), text);
}

void TestRules::timeTextAfterPenalties_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<int>("wrongPresses");
    QTest::addColumn<QStringList>("nextTexts");
    // The texts start one tick after the last wrong press, not at the press itself. 15.0 plus one
    // tick reads 0:15,0, yet 30.0 plus one tick reads 0:30,1, because the size of the start
    // changes how the tenth is rounded.
    QTest::newRow("wrong press before the first tick") << 0 << 1 << QStringList{"0:15,0", "0:15,1", "0:15,2", "0:15,3"};
    QTest::newRow("eight ticks, then a wrong press") << 8 << 1 << QStringList{"0:15,9", "0:16,0", "0:16,1"};
    QTest::newRow("two wrong presses before the first tick") << 0 << 2 << QStringList{"0:30,1", "0:30,2", "0:30,3"};
}

void TestRules::timeTextAfterPenalties()
{
    QFETCH(int, ticksBefore);
    QFETCH(int, wrongPresses);
    QFETCH(QStringList, nextTexts);
    // Ticks come first and penalties after, the opposite of ticksFrom(penalties(n), m). The order
    // can change the last bits and with them the tenth shown, so it has to match the row's
    // description.
    double t = ticksFrom(0.0, ticksBefore);
    for (int i = 0; i < wrongPresses; ++i)
        t = t + 15.0;
    QStringList shown;
    for (int i = 0; i < nextTexts.size(); ++i) {
        // The tick is added before the text is taken: 8 ticks and one press make 15.8, so the
        // first text expected is 0:15,9.
        t = t + kTickSeconds;
        shown << QString::fromStdString(TimeText(t));
    }
    QCOMPARE(shown, nextTexts);
}

void TestRules::timeTextMinutesGoPastAnHour()
{
    // Stops at the first sum above an hour. If drift leaves tick 36000 just short of 3600, the
    // next tick is just short of 3600.1, which still truncates to 60:00,0. Minutes run on past 59
    // with no hours part.
    double t = 0.0;
    while (t <= 3600.0)
        t = t + kTickSeconds;
    QCOMPARE(QString::fromStdString(TimeText(t)), QString("60:00,0"));
    // Without penalties the text never runs ahead of the tick count.
    double u = 0.0;
    for (int tick = 1; tick <= 36000; ++tick) {
        u = u + kTickSeconds;
        const QString text = QString::fromStdString(TimeText(u));
        // Turns the text back into whole tenths: 0:04,5 gives (0 * 60 + 4) * 10 + 5 = 45. At tick
        // 46 that is one behind, the largest lag allowed.
        const int shownTenths = (text.section(':', 0, 0).toInt() * 60 + text.mid(text.indexOf(':') + 1, 2).toInt()) * 10
                                + text.right(1).toInt();
        QVERIFY2(shownTenths == tick || shownTenths == tick - 1,
                 qPrintable(QString("tick %1 shows %2").arg(tick).arg(text)));
    }
}

void TestRules::onePlayerPoints_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("points");
    // The expected points are 1200 less the time in tenths, rounded. Two wrong presses and 3 ticks
    // are 30.3 s, or 303 tenths, leaving 897. At 46 ticks the points count 46 although the box
    // shows 45.
    QTest::newRow("find before the first tick") << 0.0 << 1200;
    QTest::newRow("30 ticks") << ticksFrom(0.0, 30) << 1170;
    QTest::newRow("46 ticks, box one tenth behind") << ticksFrom(0.0, 46) << 1154;
    QTest::newRow("two wrong presses, then 3 ticks") << ticksFrom(penalties(2), 3) << 897;
    QTest::newRow("1199 ticks") << ticksFrom(0.0, 1199) << 1;
    QTest::newRow("1200 ticks") << ticksFrom(0.0, 1200) << 0;
    QTest::newRow("eight wrong presses") << penalties(8) << 0;
    // 40 presses and 7 ticks come to 6007 tenths, which would give -4807 points; the result has to
    // stop at 0.
    QTest::newRow("long past two minutes") << ticksFrom(penalties(40), 7) << 0;
}

void TestRules::onePlayerPoints()
{
    QFETCH(double, time);
    QFETCH(int, points);
    QCOMPARE(OnePlayerPoints(time), points);
}

void TestRules::timeDifferencePoints_data()
{
    QTest::addColumn<double>("time1");
    QTest::addColumn<double>("time2");
    QTest::addColumn<int>("points");
    // Swapping the two times must not change the result, so both orders are listed. The next row
    // sets 170 tenths against 35, which gives 135.
    QTest::newRow("30 against 46 ticks") << ticksFrom(0.0, 30) << ticksFrom(0.0, 46) << 16;
    QTest::newRow("46 against 30 ticks") << ticksFrom(0.0, 46) << ticksFrom(0.0, 30) << 16;
    QTest::newRow("a wrong press and 20 ticks against 35 ticks")
        << ticksFrom(penalties(1), 20) << ticksFrom(0.0, 35) << 135;
    QTest::newRow("identical times") << ticksFrom(0.0, 25) << ticksFrom(0.0, 25) << 0;
}

void TestRules::timeDifferencePoints()
{
    QFETCH(double, time1);
    QFETCH(double, time2);
    QFETCH(int, points);
    QCOMPARE(TimeDifferencePoints(time1, time2), points);
}

void TestRules::roundingIsHalfToEven()
{
    // 0.25 s and 0.35 s are exact halves of a tenth only after scaling; pick exact binary halves instead.
    QCOMPARE(OnePlayerPoints(0.25), 1200 - 2);     // 2.5 -> 2
    // Each pair of cases is needed. 2.5 and 12.5 would become 3 and 13 if halves went up, while
    // 7.5 and 17.5 would become 7 and 17 if halves went down; only rounding to even satisfies all
    // four.
    QCOMPARE(OnePlayerPoints(0.75), 1200 - 8);     // 7.5 -> 8
    QCOMPARE(TimeDifferencePoints(1.25, 0.0), 12); // 12.5 -> 12
    QCOMPARE(TimeDifferencePoints(0.0, 1.75), 18); // 17.5 -> 18
    // The time box truncates toward zero where scoring rounds.
    QCOMPARE(QString::fromStdString(TimeText(0.99999)), QString("0:00,9"));
}

void TestRules::pointsStayInRangeForHugeTimes()
{
    // 1e12 seconds are 1e13 tenths, far beyond 32 bits. The one-player score must end at 0 and the
    // difference at the largest 32-bit value, neither wrapping round.
    QCOMPARE(OnePlayerPoints(1e12), 0);
    QCOMPARE(TimeDifferencePoints(1e12, 0.0), std::numeric_limits<std::int32_t>::max());
    // The true sum is 4 above the largest value, so it has to stick there; the line after shows
    // that ordinary sums are left alone.
    QCOMPARE(AddPoints(std::numeric_limits<std::int32_t>::max() - 1, 5), std::numeric_limits<std::int32_t>::max());
    QCOMPARE(AddPoints(1170, 1154), 2324);
}

void TestRules::balanceTest_data()
{
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("colors");
    QTest::addColumn<QList<int>>("counters");
    QTest::addColumn<bool>("balanced");
    // The list starts with colour 1. In the 4x4 rows a count of 3 is enough and 2 is too few; in
    // the 5x5 rows 5 is enough and 4 is too few.
    QTest::newRow("4x4, 3 colours, each 3 times") << 4 << 3 << QList<int>{3, 3, 10, 0, 0, 0} << true;
    QTest::newRow("4x4, 3 colours, one only twice") << 4 << 3 << QList<int>{2, 4, 10, 0, 0, 0} << false;
    QTest::newRow("5x5, 5 colours, each 5 times") << 5 << 5 << QList<int>{5, 5, 5, 5, 5, 0} << true;
    QTest::newRow("5x5, 4 colours, one at 4") << 5 << 4 << QList<int>{4, 7, 7, 7, 0, 0} << false;
    QTest::newRow("counters above k are not looked at") << 5 << 3 << QList<int>{9, 8, 8, 0, 0, 0} << true;
    // The counts add up to 50, two fills of 25 circles, so counters may carry over from one
    // attempt to the next. The row below has only 16 draws, while six colours at 3 each would need
    // 18.
    QTest::newRow("5x5, 6 colours, 50 draws over two attempts") << 5 << 6 << QList<int>{9, 8, 8, 5, 10, 10} << true;
    QTest::newRow("4x4, 6 colours, one attempt can never pass") << 4 << 6 << QList<int>{3, 3, 3, 3, 3, 1} << false;
}

void TestRules::balanceTest()
{
    QFETCH(int, circles);
    QFETCH(int, colors);
    QFETCH(QList<int>, counters);
    QFETCH(bool, balanced);
    // Colours are numbered from 1, so element 0 stays unused and six counters need seven places.
    std::int32_t c[7] = {0};
    for (int i = 0; i < 6; ++i)
        c[i + 1] = counters[i];
    QCOMPARE(ColorsBalanced(c, circles, colors), balanced);
}

void TestRules::paletteFamiliesHoldDistinctColours()
{
    // As (red, green, blue), the way the colours are named; stored as 0x00BBGGRR.
    const int rgb[kColorFamilies][kMaxColors][3] = {
        {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}, {250, 125, 0}, {200, 0, 200}},
        {{255, 0, 0}, {238, 0, 0}, {205, 0, 0}, {139, 0, 0}, {255, 69, 0}, {238, 65, 0}},
        {{0, 0, 255}, {0, 0, 238}, {0, 0, 205}, {0, 0, 139}, {0, 191, 255}, {30, 144, 255}},
        {{0, 255, 0}, {0, 238, 0}, {0, 205, 0}, {0, 139, 0}, {0, 255, 127}, {0, 238, 118}},
    };
    for (int family = 0; family < kColorFamilies; ++family)
        for (int i = 1; i <= kMaxColors; ++i) {
            // Families count from 0 but colours from 1, hence i - 1. Packing puts red in the
            // lowest byte: orange (250, 125, 0) becomes 0x007DFA.
            const int *c = rgb[family][i - 1];
            QCOMPARE(CircleColors[family][i], TColor(c[0] | c[1] << 8 | c[2] << 16));
        }
    // Colours must differ within a family only. Across families they may repeat, as the shared red
    // checked below does.
    for (const auto &colors : CircleColors)
        for (int i = 1; i <= kMaxColors; ++i)
            for (int j = i + 1; j <= kMaxColors; ++j)
                QVERIFY(colors[i] != colors[j]);
    // New paints the red that opens the easy and the red families.
    QCOMPARE(CircleColors[0][1], clRed);
    QCOMPARE(CircleColors[1][1], clRed);
}

void TestRules::colourWords_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("colors");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("words");
    QTest::newRow("easy red") << 0 << 4 << TColor(0x0000FF) << "red";
    QTest::newRow("easy blue") << 0 << 3 << TColor(0xFF0000) << "blue";
    QTest::newRow("easy green") << 0 << 3 << TColor(0x00FF00) << "green";
    QTest::newRow("easy yellow") << 0 << 4 << TColor(0x00FFFF) << "yellow";
    QTest::newRow("easy orange") << 0 << 5 << TColor(0x007DFA) << "orange";
    QTest::newRow("easy purple") << 0 << 6 << TColor(0xC800C8) << "purple";
    // In family 0 the words are the plain colour name and the count plays no part, so even 0 is
    // accepted. The other families add the colour's place and the count, so the same red reads "2
    // of 4" or "2 of 3".
    QTest::newRow("the red of New, whatever the count") << 0 << 0 << clRed << "red";
    QTest::newRow("first red of four") << 1 << 4 << TColor(0x0000FF) << "red, shade 1 of 4";
    QTest::newRow("second red of four") << 1 << 4 << TColor(0x0000EE) << "red, shade 2 of 4";
    QTest::newRow("the same red of three") << 1 << 3 << TColor(0x0000EE) << "red, shade 2 of 3";
    QTest::newRow("sixth red of six") << 1 << 6 << TColor(0x0041EE) << "red, shade 6 of 6";
    QTest::newRow("third blue of five") << 2 << 5 << TColor(0xCD0000) << "blue, shade 3 of 5";
    QTest::newRow("fifth blue of five") << 2 << 5 << TColor(0xFFBF00) << "blue, shade 5 of 5";
    QTest::newRow("fourth green of four") << 3 << 4 << TColor(0x008B00) << "green, shade 4 of 4";
    QTest::newRow("sixth green of six") << 3 << 6 << TColor(0x76EE00) << "green, shade 6 of 6";
    // A colour is told by the family of the board it lies on.
    QTest::newRow("the first blue on a green board") << 3 << 4 << TColor(0xFF0000) << "";
    QTest::newRow("white, no circle's colour") << 1 << 4 << clWhite << "";
    // A family number past the table gives empty words, the same answer as for a colour that is
    // not on the board.
    QTest::newRow("no such family") << 4 << 4 << clRed << "";
}

void TestRules::colourWords()
{
    QFETCH(int, family);
    QFETCH(int, colors);
    QFETCH(TColor, color);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(ColorWords(family, colors, color)), words);
}

// On every board the game colours, the words of two circles are the same
// exactly when their colours are, and none is empty.
void TestRules::colourWordsTellEveryColourInPlayApart()
{
    for (int family = 0; family < kColorFamilies; ++family)
        for (int colors = 3; colors <= kMaxColors; ++colors)
            for (int i = 1; i <= colors; ++i) {
                // Emptiness is tested separately, since the comparison below would accept one
                // colour with no words at all as long as the others had some.
                const std::string a = ColorWords(family, colors, CircleColors[family][i]);
                QVERIFY2(!a.empty(), qPrintable(QString("family %1, colour %2 of %3").arg(family).arg(i).arg(colors)));
                // j also takes the value i, so the loop checks both that equal colours give equal
                // words and that different ones do not.
                for (int j = 1; j <= colors; ++j)
                    QCOMPARE(ColorWords(family, colors, CircleColors[family][j]) == a, i == j);
            }
}

void TestRules::wrongPickText_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<QString>("text");
    // The time as its box shows it: the tenths truncated.
    QTest::newRow("before the first tick") << penalties(1) << "Wrong circle: 15 seconds added, time 15.0 seconds.";
    // The time passed in already includes the penalty: 15 s plus 23 ticks is 17.3. These sentences
    // use a decimal point where the box has a comma, and leave the minutes out below 60 seconds.
    QTest::newRow("after 23 ticks") << ticksFrom(penalties(1), 23)
                                    << "Wrong circle: 15 seconds added, time 17.3 seconds.";
    QTest::newRow("the fourth, past a minute")
        << ticksFrom(penalties(4), 3) << "Wrong circle: 15 seconds added, time 1 minute 0.3 seconds.";
    // 135 s and 12 ticks fall a hair short of 136.2 s: the box shows 2:16,1 too.
    QTest::newRow("past two minutes") << ticksFrom(penalties(9), 12)
                                      << "Wrong circle: 15 seconds added, time 2 minutes 16.1 seconds.";
}

void TestRules::wrongPickText()
{
    QFETCH(double, time);
    QFETCH(QString, text);
    // The first argument is the number of seconds added, the second the total after adding them.
    QCOMPARE(QString::fromStdString(WrongPickText(15.0, time)), text);
}

void TestRules::findText_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("finder");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("player1Scored");
    QTest::addColumn<bool>("player2Scored");
    QTest::addColumn<QString>("text");
    QTest::newRow("one player, at once") << 1 << 1 << 0.0 << 1200 << true << false
                                         << "Found in 0.0 seconds: 1200 points.";
    // 46 ticks: the box shows 4.5, the points count 46 tenths.
    QTest::newRow("one player, 46 ticks")
        << 1 << 1 << ticksFrom(0.0, 46) << 1154 << true << false << "Found in 4.5 seconds: 1154 points.";
    // 1199 ticks are 119.9 s but read 59.8 past the minute, the usual lag. One point takes the
    // singular; 0 takes the plural in the row below.
    QTest::newRow("one player, one point")
        << 1 << 1 << ticksFrom(0.0, 1199) << 1 << true << false << "Found in 1 minute 59.8 seconds: 1 point.";
    QTest::newRow("one player, too late")
        << 1 << 1 << penalties(8) << 0 << true << false << "Found in 2 minutes 0.0 seconds: 0 points.";
    // After player 1's find no score is announced, only whose turn is next.
    QTest::newRow("two players, player 1 finds") << 2 << 1 << ticksFrom(0.0, 30) << 0 << false << false
                                                 << "Player 1 found it in 3.0 seconds. Player 2's turn next.";
    // Finder and scorer are separate: player 2 finds the circle here, yet player 1 gets the point.
    // With both flags set the sentence says "Both score".
    QTest::newRow("two players, player 1 was faster")
        << 2 << 2 << ticksFrom(0.0, 46) << 1 << true << false
        << "Player 2 found it in 4.5 seconds. Player 1 scores 1 point. Player 1's turn next.";
    QTest::newRow("two players, player 2 was faster")
        << 2 << 2 << ticksFrom(0.0, 30) << 1 << false << true
        << "Player 2 found it in 3.0 seconds. Player 2 scores 1 point. Player 1's turn next.";
    QTest::newRow("two players, by time difference")
        << 2 << 2 << ticksFrom(0.0, 35) << 135 << false << true
        << "Player 2 found it in 3.5 seconds. Player 2 scores 135 points. Player 1's turn next.";
    QTest::newRow("two players, equal times")
        << 2 << 2 << ticksFrom(0.0, 25) << 1 << true << true
        << "Player 2 found it in 2.5 seconds. Both score 1 point. Player 1's turn next.";
    QTest::newRow("two players, equal times by time difference")
        << 2 << 2 << ticksFrom(0.0, 25) << 0 << true << true
        << "Player 2 found it in 2.5 seconds. Both score 0 points. Player 1's turn next.";
}

void TestRules::findText()
{
    QFETCH(int, players);
    QFETCH(int, finder);
    QFETCH(double, time);
    QFETCH(int, points);
    QFETCH(bool, player1Scored);
    QFETCH(bool, player2Scored);
    QFETCH(QString, text);
    // Points and flags are handed over ready-made, not worked out from the time, so a new row has
    // to be made consistent by hand, as 1154 is for 46 ticks.
    FindOutcome find;
    find.players = players;
    find.finder = finder;
    find.time = time;
    find.points = points;
    find.player1Scored = player1Scored;
    find.player2Scored = player2Scored;
    QCOMPARE(QString::fromStdString(FindText(find)), text);
}

// This main creates no application object, which is enough for plain values and strings. A test
// that needs widgets or an event loop could not run under it.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
