// A restless player: seeded random sequences of every event the game takes,
// with the game's promises checked after each one. On failure the seed and the
// event's index say how to replay it:
//   VELMORA_RANDOM_SEED=<seed> VELMORA_RANDOM_EVENTS=<count> ./tst_randomized
#include "game/palette.h"
#include "testmain.h"
#include "velmoragame.h"

#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <random>

namespace {

// The game's own draws, seeded by the test so that a sequence can be replayed.
class SeededRandom final : public RandomSource
{
public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    // Ignored on purpose: reseeding here would break the tie between a seed and its sequence.
    void randomize() override {}
    std::int32_t drawBelow(std::int32_t n) override
    {
        // Both ends are included, so n must be at least 1; for n = 4 the draw is 0 to 3. The
        // standard leaves the distribution's algorithm to the library, so a seed replays only with
        // the same standard library.
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};

// What the events so far should have led to. Player's handlers update it, and checkAlways compares
// it with the game after each event. The clock and the turn are separate because a wrong press
// starts the clock even when no turn is running.
struct Model {
    bool clockOn = false;
    bool turnRunning = false;
    bool helpVisible = false;
};

QRect bounds(const Shape *s) { return QRect(s->left(), s->top(), s->width(), s->height()); }

// Plays one event per step: it takes a snapshot, acts, checks what that event may change, then
// checks what must hold after any event. The error passed in must be empty, and the run should
// stop at the first error, as the model may no longer match the game after it.
class Player
{
public:
    // The game's own draws come from the same kind of engine with the plain seed. Without the
    // changed seed here, both engines would give the same stream, and the player's choices would
    // be tied to the game's draws.
    Player(VelmoraGame &game, unsigned seed) : m_game(game), m_rng(seed ^ 0x9e3779b9u) {}

    // Runs one random event; returns its name, and an error if a promise broke.
    QString step(QString &error)
    {
        TfVelmora &f = m_game.f();
        const Before before = capture();
        QString name;
        // The limits below are cumulative percentages: 30 right presses, 4 left presses, 8
        // Start/Next, 33 ticks, 3 New, 16 menu entries and 6 help events.
        const int kind = pick(0, 99);
        if (kind < 30) {
            name = pressRight(before, error);
        } else if (kind < 34) {
            const int r = pick(1, 5), c = pick(1, 5);
            name = QString("press left %1,%2").arg(r).arg(c);
            VelmoraGame::pressAt(fVelmora, bounds(m_game.left(r, c)).center());
            expectUnchanged(before, error);
        } else if (kind < 42) {
            name = start(before, error);
        } else if (kind < 75) {
            name = "tick";
            // The handler is called directly, as no real tick is waited for. A stopped timer would
            // send none, so then nothing is called and only the scores are checked.
            if (f.tiVelmora->enabled()) {
                f.tiVelmoraTimer(f.tiVelmora);
                // The comparison is exact, not within a tolerance: the game must reach the same
                // double by one addition of 0.1 to the old time. From 0.2, both sides give the
                // same rounded sum.
                const double t = (before.player == 1 ? before.time1 : before.time2) + 0.1;
                if ((before.player == 1 ? f.rTime1 : f.rTime2) != t)
                    error = QString("a tick did not add 0.1 to player %1's time").arg(before.player);
                if ((before.player == 1 ? f.rTime2 : f.rTime1) != (before.player == 1 ? before.time2 : before.time1))
                    error = "a tick changed the other player's time";
            } else {
                name = "tick (clock off: none)";
            }
            expectScoresUnchanged(before, error);
        } else if (kind < 78) {
            name = "New";
            VelmoraGame::choose(f.mGameNew);
            m_model.clockOn = false;
            m_model.turnRunning = false;
            // New clears the scores at once but leaves the times; those are expected to be reset
            // only when player 1's next turn starts.
            if (f.iScore1 != 0 || f.iScore2 != 0)
                error = "New left a score";
            if (f.rTime1 != before.time1 || f.rTime2 != before.time2)
                error = "New changed a stored time";
        } else if (kind < 94) {
            name = setting(before, error);
        } else {
            name = help(before, error);
        }
        checkAlways(error);
        return name;
    }

private:
    // Copies of the game's values, so they still hold the old state once the event has run.
    struct Before {
        int players, circles, colors, player, score1, score2;
        double time1, time2;
        bool clock;
    };

    // Both ends are included. Each call uses up numbers from the player's engine, so adding,
    // removing or reordering a call changes every later event of a given seed.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

    Before capture() const
    {
        const TfVelmora &f = m_game.f();
        // Filled by position, in the order in which Before declares its fields; two ints swapped
        // here would still compile.
        return {f.iPlayers, f.iCircles, f.iColors,
                f.iPlayer,  f.iScore1,  f.iScore2,
                f.rTime1,   f.rTime2,   f.tiVelmora->enabled()};
    }

    // Works out before the press which circle will receive it and whether that is a find, then
    // holds the game to the matching outcome.
    QString pressRight(const Before &before, QString &error)
    {
        TfVelmora &f = m_game.f();
        const int r = pick(1, 5), c = pick(1, 5);
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton button = buttons[pick(0, 2)];
        // The chosen circle may be hidden. The press still goes to its centre, where another
        // visible circle may lie, or none.
        const QPoint at = bounds(m_game.right(r, c)).center();
        // The visible right circle under the point takes the press, if any.
        int hitR = 0, hitC = 0;
        // Circles count from 1, so hitR left at 0 means that nothing was hit. If several visible
        // circles hold the point, the last one in row order is kept.
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j)
                if (m_game.right(i, j)->visible() && bounds(m_game.right(i, j)).contains(at)) {
                    hitR = i;
                    hitC = j;
                }
        // The number in brackets is Qt's button value: 1 left, 2 right, 4 middle. A name might
        // read "press right 2,3 (2) reaching 2,3 = wrong".
        QString name = QString("press right %1,%2 (%3)%4")
                           .arg(r)
                           .arg(c)
                           .arg(int(button))
                           .arg(hitR ? QString(" reaching %1,%2").arg(hitR).arg(hitC) : QString(" reaching nothing"));
        if (!hitR) {
            VelmoraGame::pressAt(fVelmora, at, button);
            expectUnchanged(before, error);
            return name;
        }
        // Must be read before the press, since afterwards the colours need not show what the
        // player pressed on. A find is a pair whose two sides differ.
        const bool find = m_game.right(hitR, hitC)->brushColor() != m_game.left(hitR, hitC)->brushColor();
        VelmoraGame::pressAt(fVelmora, at, button);
        if (find) {
            m_model.clockOn = false;
            m_model.turnRunning = false;
            if (f.rTime1 != before.time1 || f.rTime2 != before.time2)
                error = "a find changed a time";
        } else {
            // turnRunning stays as it was: a wrong press between turns starts the clock too, but
            // Start/Next must remain enabled.
            m_model.clockOn = true;
            const double expected = (before.player == 1 ? before.time1 : before.time2) + 15.0;
            if ((before.player == 1 ? f.rTime1 : f.rTime2) != expected)
                error = "a wrong press did not add 15 s";
            expectScoresUnchanged(before, error);
        }
        // After a find this is the only check on the scores here: they may rise or stay, but not
        // fall.
        if (f.iScore1 < before.score1 || f.iScore2 < before.score2)
            error = "a score went down";
        return name + (find ? " = find" : " = wrong");
    }

    // Clicks the real button, so a disabled one is tested as well: the click must then have no
    // effect.
    QString start(const Before &before, QString &error)
    {
        TfVelmora &f = m_game.f();
        // Read before the click, because a successful start disables the button.
        const bool enabled = f.btStart->enabled();
        QTest::mouseClick(widgetOf(f.btStart), Qt::LeftButton);
        if (!enabled) {
            expectUnchanged(before, error);
            return "Start/Next while disabled";
        }
        m_model.clockOn = true;
        m_model.turnRunning = true;
        expectScoresUnchanged(before, error);
        // iPlayer is read after the click, so it names the player whose turn has just begun.
        // Player 1's start opens a new round and clears the times; with one player, the second
        // time is not checked.
        if (f.iPlayer == 1) {
            if (f.rTime1 != 0.0 || (before.players == 2 && f.rTime2 != 0.0))
                error = "player 1's turn start did not reset the times";
        } else if (f.rTime1 != before.time1 || f.rTime2 != before.time2) {
            error = "player 2's turn start changed a time";
        }
        // Exactly one differing pair inside the coloured square, all in one family's first k colours.
        const int n = before.circles, k = before.colors;
        int differing = 0;
        std::vector<TColor> colors;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                // The comparison counts as 0 or 1, so the sum is the number of differing pairs. A
                // 4 x 4 board gives 16 pairs and 32 collected colours.
                differing += m_game.left(r, c)->brushColor() != m_game.right(r, c)->brushColor();
                colors.push_back(m_game.left(r, c)->brushColor());
                colors.push_back(m_game.right(r, c)->brushColor());
            }
        if (differing != 1)
            error = QString("%1 differing pairs after a turn start").arg(differing);
        bool inOneFamily = false;
        for (int family = 0; family < kColorFamilies && !inOneFamily; ++family) {
            // Each family is tried against the whole board, so a colour found in more than one
            // family cannot mislead the check. Indexes run from 1: with k = 3, only entries 1, 2
            // and 3 are allowed.
            inOneFamily = std::all_of(colors.begin(), colors.end(), [&](TColor color) {
                for (int i = 1; i <= k; ++i)
                    if (CircleColors[family][i] == color)
                        return true;
                return false;
            });
        }
        if (!inOneFamily)
            error = QString("a board not drawn from one family's first %1 colours").arg(k);
        // One argument fills both %2 places, giving for example "Start/Next (player 1, 4 x 4, 3
        // colours)".
        return QString("Start/Next (player %1, %2 x %2, %3 colours)").arg(f.iPlayer).arg(n).arg(k);
    }

    // Chooses one of the listed entries, whatever its state. Only the scores, times and clock are
    // checked here; whether the marks follow the setting is left to checkAlways.
    QString setting(const Before &before, QString &error)
    {
        TfVelmora &f = m_game.f();
        MenuItem *entries[] = {f.mSettingsPlayers1, f.mSettingsPlayers2, f.mSettingsCircles4,   f.mSettingsCircles5,
                               f.mSettingsCircles6, f.mSettingsCircles8, f.mSettingsColors3,    f.mSettingsColors4,
                               f.mSettingsColors5,  f.mSettingsColors6,  f.mSettingsColorsEasy, f.mSettingsHighScores,
                               f.mSettingsTScoring, f.mHelpAbout};
        MenuItem *entry = entries[pick(0, int(std::size(entries)) - 1)];
        // The warnings and the About box are closed as a player would close them.
        dismissNextBox(nullptr, pick(0, 20));
        // The dismissal is arranged before this call, since a modal box that runs its own event
        // loop would keep the call from returning.
        VelmoraGame::choose(entry);
        // Lets queued events run within this step, so that their effects are checked against this
        // event and not the next one.
        QCoreApplication::processEvents();
        expectScoresUnchanged(before, error);
        if (f.rTime1 != before.time1 || f.rTime2 != before.time2 || f.tiVelmora->enabled() != before.clock)
            error = "a setting touched the times or the clock";
        return QString::fromStdString(entry->name());
    }

    QString help(const Before &before, QString &error)
    {
        // The second draw is made only while the window is open. That still replays, because the
        // model follows from the same seed.
        if (m_model.helpVisible && pick(0, 1)) {
            QTest::mouseClick(widgetOf(fHelp->btClose), Qt::LeftButton);
            m_model.helpVisible = false;
            expectUnchanged(before, error);
            return "help Close";
        }
        VelmoraGame::choose(m_game.f().mHelpHelp);
        // The menu entry is a toggle: chosen while the window is open, it must close it.
        m_model.helpVisible = !m_model.helpVisible;
        expectUnchanged(before, error);
        return "Help";
    }

    void expectScoresUnchanged(const Before &before, QString &error) const
    {
        if (m_game.f().iScore1 != before.score1 || m_game.f().iScore2 != before.score2)
            error = "a score changed without a find";
    }

    void expectUnchanged(const Before &before, QString &error) const
    {
        expectScoresUnchanged(before, error);
        const TfVelmora &f = m_game.f();
        if (f.rTime1 != before.time1 || f.rTime2 != before.time2 || f.tiVelmora->enabled() != before.clock)
            error = "an event that should do nothing changed a time or the clock";
    }

    // Checks what must hold after any event, whatever it was. Each check overwrites the error, so
    // a promise broken here replaces a message already set, and the last one found is reported.
    void checkAlways(QString &error) const
    {
        const TfVelmora &f = m_game.f();
        if (f.mSettingsPlayers1->checked() != (f.iPlayers == 1) || f.mSettingsPlayers2->checked() != (f.iPlayers == 2))
            error = "the players' marks disagree with the setting";
        // The entries for 6 and 8 are among those chosen at random, yet they must never end up
        // checked.
        if (f.mSettingsCircles4->checked() != (f.iCircles == 4) || f.mSettingsCircles5->checked() != (f.iCircles == 5)
            || f.mSettingsCircles6->checked() || f.mSettingsCircles8->checked())
            error = "the circles' marks disagree with the setting";
        // Ordered so that k colours sit at index k - 3: 3 is at index 0 and 6 at index 3.
        const MenuItem *colors[] = {f.mSettingsColors3, f.mSettingsColors4, f.mSettingsColors5, f.mSettingsColors6};
        for (int k = 3; k <= 6; ++k)
            if (colors[k - 3]->checked() != (f.iColors == k))
                error = "the colours' marks disagree with the setting";
        if (f.iPlayers == 1
            && (f.mSettingsTScoring->enabled() || f.mSettingsTScoring->checked() || !f.mSettingsHighScores->enabled()))
            error = "one player, yet time scoring is on offer or the high-score entry is not";
        // With two players the time-scoring entry may be checked or not, so its mark is not
        // tested.
        if (f.iPlayers == 2 && (!f.mSettingsTScoring->enabled() || f.mSettingsHighScores->enabled()))
            error = "two players, yet time scoring is not on offer or the high-score entry is";
        if (f.mSettingsHighScores->checked())
            error = "the high-score entry is checked";
        if (f.tiVelmora->enabled() != m_model.clockOn)
            error = QString("the clock is %1, the last event switching it said %2")
                        .arg(f.tiVelmora->enabled() ? "on" : "off", m_model.clockOn ? "on" : "off");
        // The two must be opposites, so being equal is the error: the button is enabled exactly
        // when no turn runs.
        if (f.btStart->enabled() == m_model.turnRunning)
            error =
                QString("Start/Next is %1 while a turn %2")
                    .arg(f.btStart->enabled() ? "enabled" : "disabled", m_model.turnRunning ? "runs" : "does not run");
        if (fHelp->visible() != m_model.helpVisible)
            error = "the help window's visibility is off";
        // A box left open would block input to the other windows and spoil the events that follow.
        if (QApplication::activeModalWidget())
            error = "a message box was left open";
    }

    // Not owned: the game must outlive the player. The model starts with everything off, so the
    // game must be freshly made.
    VelmoraGame &m_game;
    std::mt19937 m_rng;
    Model m_model;
};

// A setting of the run, read strictly: decimal digits only, within [low, high].
// A value that is not one fails the run, naming it, rather than running some other seed.
struct Setting {
    // Meaningful only while error is empty; a refused setting leaves 0 here.
    quint64 value = 0;
    QString error;
};

Setting settingFromEnvironment(const char *name, quint64 fallback, quint64 low, quint64 high)
{
    // A variable that is set but empty is not treated as unset: it goes on and is refused below.
    if (!qEnvironmentVariableIsSet(name))
        return {fallback, {}};
    const QByteArray text = qgetenv(name);
    // The largest 64-bit value has 20 digits. A 20-digit number may still be too large; the
    // conversion then reports it through ok.
    bool digits = !text.isEmpty() && text.size() <= 20;
    // Checked by hand because Qt's conversion would accept a leading sign or space, as in "+7" or
    // " 7".
    for (char c : text)
        digits = digits && c >= '0' && c <= '9';
    bool ok = false;
    // The fixed base 10 keeps a leading zero from meaning octal. Without digits, no conversion
    // runs and ok stays false, which leads to the refusal below.
    const quint64 value = digits ? text.toULongLong(&ok, 10) : 0;
    if (!ok || value < low || value > high)
        return {0, QString("%1=\"%2\" is not a decimal number from %3 to %4")
                       .arg(name, QString::fromLocal8Bit(text))
                       .arg(low)
                       .arg(high)};
    return {value, {}};
}

const Setting &randomEvents()
{
    // Read once, at first use, so the constructor and the test data work from the same value. The
    // upper limit is INT_MAX because the count is later passed on as an int.
    static const Setting events = settingFromEnvironment("VELMORA_RANDOM_EVENTS", 1500, 1, INT_MAX);
    return events;
}

} // namespace

class TestRandomized : public QObject
{
    Q_OBJECT

public:
    TestRandomized()
    {
        // Qt Test ends a test function after 5 minutes; a long run asked for by
        // hand takes longer and must not be cut, though a hang still is, later.
        const quint64 events = randomEvents().value;
        // A limit set by the user is kept. A refused event count has the value 0, so it never
        // reaches this branch.
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT") && events > 100000) {
            // Ten milliseconds for each event: 200000 events get 2000000 ms, about 33 minutes.
            // Above 214748364 events the product would pass INT_MAX and is cut to it.
            const quint64 ms = std::min<quint64>(events * 10, INT_MAX);
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(ms));
        }
    }

private slots:
    void settingsOfTheRunAreReadStrictly_data();
    void settingsOfTheRunAreReadStrictly();
    void longRunsAreNotCutByQtTestsTimeout();
    void promisesHoldUnderRandomEvents_data();
    void promisesHoldUnderRandomEvents();
};

// The run's own settings are read strictly: a seed is the decimal number given,
// whatever its size within 32 bits, and anything else fails the run, naming it.
// Each row runs this program afresh with its settings, as a person would.
void TestRandomized::settingsOfTheRunAreReadStrictly_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("function");
    // The exit code expected of the child run; Qt Test returns the number of failed tests, so a
    // refused setting gives 1.
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("printed");
    const QString run = "promisesHoldUnderRandomEvents";
    const QString seedRefused = "VELMORA_RANDOM_SEED=\"%1\" is not a decimal number from 0 to 4294967295";
    const QString eventsRefused = "VELMORA_RANDOM_EVENTS=\"%1\" is not a decimal number from 1 to 2147483647";
    // One more than INT_MAX: it would fail if the seed passed through a signed int on its way.
    QTest::newRow("seed above INT_MAX") << QStringList{"VELMORA_RANDOM_SEED=2147483648"} << run << 0
                                        << "PASS   : TestRandomized::promisesHoldUnderRandomEvents(seed 2147483648)";
    QTest::newRow("seed with a leading zero is decimal")
        << QStringList{"VELMORA_RANDOM_SEED=010"} << run << 0
        << "PASS   : TestRandomized::promisesHoldUnderRandomEvents(seed 10)";
    for (const char *seed : {"-5", "seven", "4294967296", "+7", " 7"})
        QTest::addRow("seed \"%s\" refused", seed)
            << QStringList{QString("VELMORA_RANDOM_SEED=") + seed} << run << 1 << seedRefused.arg(seed);
    for (const char *events : {"0", "1e5"})
        QTest::addRow("events \"%s\" refused", events)
            << QStringList{QString("VELMORA_RANDOM_EVENTS=") + events} << run << 1 << eventsRefused.arg(events);
    // A long run lifts Qt Test's five-minute limit per function, so that a long
    // run asked for by hand works (only the check runs here, not the run).
    QTest::newRow("a long run lifts the function timeout")
        << QStringList{"VELMORA_RANDOM_EVENTS=200000"} << "longRunsAreNotCutByQtTestsTimeout" << 0
        << "PASS   : TestRandomized::longRunsAreNotCutByQtTestsTimeout()";
}

void TestRandomized::settingsOfTheRunAreReadStrictly()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, function);
    QFETCH(int, failures);
    QFETCH(QString, printed);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Settings given to this run would otherwise be inherited by the child and mix with those of
    // the row.
    for (const char *own : {"VELMORA_RANDOM_SEED", "VELMORA_RANDOM_EVENTS", "QTEST_FUNCTION_TIMEOUT"})
        environment.remove(own);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // A short run unless the row says otherwise: the settings are what is tested.
    environment.insert("VELMORA_RANDOM_EVENTS", "20");
    // Inserted last, so a row's own event count replaces the 20 above. Only the first "="
    // separates name from value.
    for (const QString &setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Naming the function keeps the child from running this test as well, which would start
    // children without end.
    run.start(QCoreApplication::applicationFilePath(), {function});
    QVERIFY2(run.waitForFinished(-1), qPrintable(run.errorString()));
    const QString output = QString::fromLocal8Bit(run.readAll());
    // Checked before the exit code, so that a mismatch shows all that the child printed.
    QVERIFY2(output.contains(printed), qPrintable(output));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), failures);
}

// Qt Test reads its limit when the first test function starts, after the constructor set it.
void TestRandomized::longRunsAreNotCutByQtTestsTimeout()
{
    const quint64 events = randomEvents().value;
    if (events <= 100000)
        QSKIP("a run of the usual length keeps Qt Test's limit");
    QCOMPARE(qgetenv("QTEST_FUNCTION_TIMEOUT").toULongLong(), std::min<quint64>(events * 10, INT_MAX));
}

void TestRandomized::promisesHoldUnderRandomEvents_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("settingError");
    const Setting &events = randomEvents();
    // The fallback of 0 is never played: with no seed set, the fixed seeds below are used.
    const Setting seed = settingFromEnvironment("VELMORA_RANDOM_SEED", 0, 0, UINT_MAX);
    for (const Setting *setting : {&events, &seed})
        if (!setting->error.isEmpty()) {
            // A refused setting still gets a row, since the failure is raised in the test
            // function, which runs once per row.
            QTest::newRow("bad setting") << 0u << 0 << setting->error;
            return;
        }
    if (qEnvironmentVariableIsSet("VELMORA_RANDOM_SEED")) {
        QTest::addRow("seed %u", unsigned(seed.value)) << unsigned(seed.value) << int(events.value) << QString();
        return;
    }
    // Each seed plays the full count, so by default this makes 4 x 1500 = 6000 events.
    for (unsigned fixed : {1u, 2u, 3u, 20261222u})
        QTest::addRow("seed %u", fixed) << fixed << int(events.value) << QString();
}

void TestRandomized::promisesHoldUnderRandomEvents()
{
    QFETCH(unsigned, seed);
    QFETCH(int, events);
    QFETCH(QString, settingError);
    if (!settingError.isEmpty())
        QFAIL(qPrintable(settingError));
    VelmoraGame game;
    // Set before the first event, so that the draws made during play follow the seed.
    game.app.setRandom(std::make_unique<SeededRandom>(seed));
    game.f().show();
    // Ticks come from the sequence alone, so that every time can be checked to the bit.
    game.f().tiVelmora->setInterval(24 * 3600 * 1000);
    Player player(game, seed);
    QStringList recent;
    for (int i = 0; i < events; ++i) {
        // Fresh for each step, as the checks only ever set it and never clear it.
        QString error;
        const QString name = player.step(error);
        // Events count from 0: replaying a failure at event 57 needs an event count of at least
        // 58.
        recent << QString("%1: %2").arg(i).arg(name);
        if (recent.size() > 12)
            recent.removeFirst();
        // QFAIL leaves the function, so the first broken promise ends this seed's run. The list
        // printed holds up to twelve events, the failing one last.
        if (!error.isEmpty())
            QFAIL(qPrintable(QString("seed %1, event %2 (%3): %4\nlast events:\n  %5")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(name, error, recent.join("\n  "))));
    }
}

VELMORA_TEST_MAIN(TestRandomized)
#include "tst_randomized.moc"
