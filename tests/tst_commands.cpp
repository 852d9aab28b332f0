/*
 * Drives the menu and the help window the way a player would and checks what follows. Entries that
 * may open a message box go through chooseAndReadBox, which brings back what the box showed.
 * settingsState turns the settings into one line of text, to compare with an expected state or
 * with the one before a command, while verifyInvariants holds the menu marks against the game's
 * own fields. The tests that play a turn script it first, and most of them tick the clock by hand
 * so that times and scores are known in advance.
 */
#include "commands/messages.h"
#include "testmain.h"
#include "velmoragame.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Rows name an entry by its component name, because the game for a row does not exist yet when a
// _data function runs. A component of another type gives null.
MenuItem *item(const VelmoraGame &game, const QString &name)
{
    return dynamic_cast<MenuItem *>(game.f().findComponent(name.toStdString()));
}

// The marks and states of the settings entries, as the player sees them.
QString settingsState(const VelmoraGame &game)
{
    QStringList state;
    for (const char *name :
         {"mSettingsPlayers1", "mSettingsPlayers2", "mSettingsCircles4", "mSettingsCircles5", "mSettingsCircles6",
          "mSettingsCircles8", "mSettingsColors3", "mSettingsColors4", "mSettingsColors5", "mSettingsColors6",
          "mSettingsColorsEasy", "mSettingsHighScores", "mSettingsTScoring"}) {
        const QAction *action = actionOf(item(game, name));
        // An entry that is enabled and unchecked is left out, so the line lists only what stands
        // out. mid(9) drops the prefix mSettings: a checked mSettingsPlayers1 becomes Players1+
        // and a disabled mSettingsTScoring becomes TScoringx.
        if (action->isChecked() || !action->isEnabled())
            state << QString(name).mid(9) + (action->isChecked() ? "+" : "") + (action->isEnabled() ? "" : "x");
    }
    const TfVelmora &f = game.f();
    return state.join(' ') + QString(" | %1 %2 %3").arg(f.iPlayers).arg(f.iCircles).arg(f.iColors);
}

// The menu's promises, true after every command.
void verifyInvariants(const VelmoraGame &game)
{
    // The QVERIFY and QCOMPARE macros return from this function only, so a failure here is
    // recorded and the calling test carries on with its next statement.
    const TfVelmora &f = game.f();
    QCOMPARE(f.mSettingsPlayers1->checked(), f.iPlayers == 1);
    QCOMPARE(f.mSettingsPlayers2->checked(), f.iPlayers == 2);
    QCOMPARE(f.mSettingsCircles4->checked(), f.iCircles == 4);
    QCOMPARE(f.mSettingsCircles5->checked(), f.iCircles == 5);
    QVERIFY(!f.mSettingsCircles6->checked() && !f.mSettingsCircles8->checked());
    // The array starts at three colours, hence k - 3: with iColors at 4, colors[1] must be checked
    // and the other three must not.
    const MenuItem *colors[] = {f.mSettingsColors3, f.mSettingsColors4, f.mSettingsColors5, f.mSettingsColors6};
    for (int k = 3; k <= 6; ++k)
        QCOMPARE(colors[k - 3]->checked(), f.iColors == k);
    // The two modes mirror each other: time scoring is for two players only and loses its mark
    // with one, while the high score entry is enabled for one player only.
    if (f.iPlayers == 1) {
        QVERIFY(!f.mSettingsTScoring->enabled() && !f.mSettingsTScoring->checked());
        QVERIFY(f.mSettingsHighScores->enabled());
    } else {
        QVERIFY(f.mSettingsTScoring->enabled());
        QVERIFY(!f.mSettingsHighScores->enabled());
    }
    QVERIFY(!f.mSettingsHighScores->checked());
}

} // namespace

// Each row runs between its own init and cleanup, so the expected states are counted from start-up
// and not from where the row before left off.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void menuSequences_data();
    void menuSequences();
    void unavailableFeaturesWarnAndChangeNothing_data();
    void unavailableFeaturesWarnAndChangeNothing();
    void highScoresCannotBeChosenWithTwoPlayers();
    void aboutBoxShowsItsFourPieces();
    void theClockKeepsCountingUnderABox();
    void settingsDuringATurnLeaveTheTurnAlone();
    void helpWindowIsHiddenUntilHelpShowsIt();
    void helpWindowHoldsTheFiftyThreeLines();
    void helpTextCannotBeChangedButCanBeSelected();
    void helpTextShowsItsLinesSeventeenPixelsApart();
    void helpTogglesAndCloseHides();
    void aTurnCanBePlayedWhileHelpIsOpen();
    void exitEndsTheProgramDuringATurnWithHelpOpen();

private:
    GameFixture m_fixture;
};

void TestCommands::menuSequences_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("state");
    const QString start = "Players1+ Circles5+ Colors4+ TScoringx | 1 5 4";
    QTest::newRow("start-up") << QStringList{} << start;
    QTest::newRow("2") << QStringList{"mSettingsPlayers2"} << "Players2+ Circles5+ Colors4+ HighScoresx | 2 5 4";
    QTest::newRow("2, time scoring") << QStringList{"mSettingsPlayers2", "mSettingsTScoring"}
                                     << "Players2+ Circles5+ Colors4+ HighScoresx TScoring+ | 2 5 4";
    // Going back to one player takes the time-scoring mark away, and the next row shows that it
    // does not return with the second player.
    QTest::newRow("2, time scoring, 1") << QStringList{"mSettingsPlayers2", "mSettingsTScoring", "mSettingsPlayers1"}
                                        << start;
    QTest::newRow("2, time scoring, 1, 2")
        << QStringList{"mSettingsPlayers2", "mSettingsTScoring", "mSettingsPlayers1", "mSettingsPlayers2"}
        << "Players2+ Circles5+ Colors4+ HighScoresx | 2 5 4";
    QTest::newRow("2 twice keeps the time-scoring mark")
        << QStringList{"mSettingsPlayers2", "mSettingsTScoring", "mSettingsPlayers2"}
        << "Players2+ Circles5+ Colors4+ HighScoresx TScoring+ | 2 5 4";
    QTest::newRow("time scoring twice") << QStringList{"mSettingsPlayers2", "mSettingsTScoring", "mSettingsTScoring"}
                                        << "Players2+ Circles5+ Colors4+ HighScoresx | 2 5 4";
    QTest::newRow("1 again, already checked") << QStringList{"mSettingsPlayers1", "mSettingsPlayers1"} << start;
    QTest::newRow("4 x 4") << QStringList{"mSettingsCircles4"} << "Players1+ Circles4+ Colors4+ TScoringx | 1 4 4";
    QTest::newRow("4 x 4, 5 x 5") << QStringList{"mSettingsCircles4", "mSettingsCircles5"} << start;
    // None of the last three entries may leave a mark: the state stays that of 4 x 4, although
    // each of them can be chosen with one player.
    QTest::newRow("6 x 6, 8 x 8, high score change nothing")
        << QStringList{"mSettingsCircles4", "mSettingsCircles6", "mSettingsCircles8", "mSettingsHighScores"}
        << "Players1+ Circles4+ Colors4+ TScoringx | 1 4 4";
    QTest::newRow("colours 3, 6, 5") << QStringList{"mSettingsColors3", "mSettingsColors6", "mSettingsColors5"}
                                     << "Players1+ Circles5+ Colors5+ TScoringx | 1 5 5";
    QTest::newRow("colours 6, then 4") << QStringList{"mSettingsColors6", "mSettingsColors4"} << start;
    QTest::newRow("easy colours") << QStringList{"mSettingsColorsEasy"}
                                  << "Players1+ Circles5+ Colors4+ ColorsEasy+ TScoringx | 1 5 4";
    QTest::newRow("easy colours twice") << QStringList{"mSettingsColorsEasy", "mSettingsColorsEasy"} << start;
    QTest::newRow("New changes no setting") << QStringList{"mSettingsPlayers2", "mSettingsColors3", "mGameNew"}
                                            << "Players2+ Circles5+ Colors3+ HighScoresx | 2 5 3";
}

void TestCommands::menuSequences()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, state);
    VelmoraGame &game = m_fixture.game();
    verifyInvariants(game);
    for (const QString &name : entries) {
        // Entries without a box go through the same call, so one loop serves all rows. Checking
        // the invariants after each step, and not just at the end, shows which command broke them.
        chooseAndReadBox(item(game, name));
        verifyInvariants(game);
    }
    QCOMPARE(settingsState(game), state);
}

void TestCommands::unavailableFeaturesWarnAndChangeNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("6 x 6") << "mSettingsCircles6"
                           << "The 6x6 circles grid is not implemented in Velmora version 1.0";
    QTest::newRow("8 x 8") << "mSettingsCircles8"
                           << "The 8x8 circles grid is not implemented in Velmora version 1.0";
    QTest::newRow("high score list") << "mSettingsHighScores"
                                     << "The highscore list feature is not implemented in Velmora version 1.0";
}

void TestCommands::unavailableFeaturesWarnAndChangeNothing()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    VelmoraGame &game = m_fixture.game();
    const QString before = settingsState(game);
    const BoxSeen seen = chooseAndReadBox(item(game, entry));
    // The fields below mean something only if a box was seen, so this check ends the row first.
    QVERIFY(seen.opened);
    QCOMPARE(seen.caption, QString("Feature unavailable"));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(settingsState(game), before);
    QVERIFY(!game.f().tiVelmora->enabled());
}

void TestCommands::highScoresCannotBeChosenWithTwoPlayers()
{
    VelmoraGame &game = m_fixture.game();
    chooseAndReadBox(game.f().mSettingsPlayers2);
    // A disabled entry does not trigger.
    const BoxSeen seen = chooseAndReadBox(game.f().mSettingsHighScores);
    QVERIFY(!seen.opened);
    chooseAndReadBox(game.f().mSettingsPlayers1);
    QVERIFY(game.f().mSettingsHighScores->enabled());
    // With one player again the same entry opens its box, which shows that the silence above came
    // from its being disabled.
    QVERIFY(chooseAndReadBox(game.f().mSettingsHighScores).opened);
    QVERIFY(!game.f().mSettingsHighScores->checked());
}

void TestCommands::aboutBoxShowsItsFourPieces()
{
    VelmoraGame &game = m_fixture.game();
    const BoxSeen seen = chooseAndReadBox(game.f().mHelpAbout);
    QVERIFY(seen.opened);
    QCOMPARE(seen.caption, QString("About \"Velmora\""));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(seen.text, QString::fromStdString(AboutText()));
    // Splitting at CR LF gives five lines for four separators, and the count of four CRs at the
    // end rules out a stray one. An LF without its CR would leave two lines joined and fail the
    // size check.
    const QStringList lines = seen.text.split("\r\n");
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QString("Logic game: Find the different colored circle."));
    QVERIFY(!lines[1].isEmpty() && !lines[2].isEmpty());
    QCOMPARE(lines[3], QString());
    QVERIFY(lines[4].contains("1.0") && lines[4].contains("December 2026") && lines[4].contains("Velmora authors"));
    QVERIFY(!seen.text.endsWith("\n"));
    // CR only ever stands before LF.
    QCOMPARE(seen.text.count('\r'), 4);
}

void TestCommands::theClockKeepsCountingUnderABox()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.show();
    game.scriptTurn(5, 4, 0, 1, 1);
    f.btStartClick(f.btStart);
    double underTheBox = -1;
    // The callback has to be set up before the entry is chosen, because the box holds up the code
    // below until it is closed. It reads the time while the box still stands; if it never ran, the
    // -1 would remain and fail the check.
    dismissNextBox([&](QMessageBox *) { underTheBox = f.rTime1; }, 450);
    VelmoraGame::choose(f.mHelpAbout);
    QVERIFY2(underTheBox >= 0.2, qPrintable(QString("the clock stood at %1 s").arg(underTheBox)));
    QVERIFY(f.tiVelmora->enabled());
}

void TestCommands::settingsDuringATurnLeaveTheTurnAlone()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    chooseAndReadBox(f.mSettingsPlayers2);
    f.mGameNewClick(nullptr);
    game.scriptTurn(5, 4, 1, 2, 2);
    f.btStartClick(f.btStart);
    // The clock stays on throughout, but no real tick may fall between the
    // boxes: on a loaded machine one would change the time under comparison.
    f.tiVelmora->setInterval(3600 * 1000);
    // Switching the clock off and on makes it start over with the hour-long interval (3600 * 1000
    // ms) and leaves it enabled, as the snapshot expects to find it throughout.
    f.tiVelmora->setEnabled(false);
    f.tiVelmora->setEnabled(true);
    game.tick(7);
    // Scores that differ from each other and from 0 make a reset or a swap visible in the
    // snapshot.
    f.iScore1 = 3;
    f.iScore2 = 2;
    // The snapshot is a list of strings, so a failed QCOMPARE points to the first entry that
    // differs, and with it to the circle or the group of fields that changed.
    auto turn = [&] {
        QStringList s;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                s << QString::number(game.left(r, c)->brushColor()) + "/"
                         + QString::number(game.right(r, c)->brushColor())
                         + (game.right(r, c)->visible() ? "" : " hidden") + QString::number(game.right(r, c)->left());
        s << QString("%1 %2 %3 %4 %5 %6")
                 .arg(f.rTime1)
                 .arg(f.rTime2)
                 .arg(f.iScore1)
                 .arg(f.iScore2)
                 .arg(f.iPlayer)
                 .arg(f.tiVelmora->enabled());
        s << QString::fromStdString(f.edTime1->text() + f.edTime2->text() + f.edScore1->text() + f.edScore2->text());
        s << QString("%1 %2").arg(f.btStart->enabled()).arg(f.edName2->enabled());
        return s;
    };
    const QStringList before = turn();
    // The order matters: time scoring is enabled only with two players, so it follows
    // mSettingsPlayers2, and Help comes twice to open the window and close it again.
    // mSettingsCircles4 picks a size other than the running turn's, so a grid rebuilt too early
    // would show.
    for (MenuItem *entry :
         {f.mSettingsPlayers1, f.mSettingsPlayers2, f.mSettingsTScoring, f.mSettingsCircles4, f.mSettingsCircles6,
          f.mSettingsCircles8, f.mSettingsCircles5, f.mSettingsColors3, f.mSettingsColors6, f.mSettingsColorsEasy,
          f.mSettingsHighScores, f.mHelpAbout, f.mHelpHelp, f.mHelpHelp}) {
        chooseAndReadBox(entry);
        QCOMPARE(turn(), before);
    }
    QVERIFY(f.tiVelmora->enabled());
}

void TestCommands::helpWindowIsHiddenUntilHelpShowsIt()
{
    VelmoraGame &game = m_fixture.game();
    QVERIFY(!fHelp->visible());
    QCOMPARE(QString::fromStdString(fHelp->caption()), QString("Velmora Help"));
    QWidget *window = windowOf(fHelp);
    VelmoraGame::choose(game.f().mHelpHelp);
    QVERIFY(fHelp->visible());
    // The position is read only once the window is exposed, since showing a window may still move
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), QPoint(249, 143));
    QCOMPARE(clientAreaOf(fHelp)->size(), QSize(1076, 541));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(
        QRect(fHelp->memoHelp->left(), fHelp->memoHelp->top(), fHelp->memoHelp->width(), fHelp->memoHelp->height()),
        QRect(8, 10, 1060, 481));
    // The button ends where the text does: 974 + 94 = 1068 = 8 + 1060, which leaves 8 pixels to
    // the client width of 1076.
    QCOMPARE(QRect(fHelp->btClose->left(), fHelp->btClose->top(), fHelp->btClose->width(), fHelp->btClose->height()),
             QRect(974, 504, 94, 31));
    auto *close = static_cast<QPushButton *>(widgetOf(fHelp->btClose));
    QCOMPARE(close->text(), QString("Close"));
    // Neither default flag may be set, or Enter could press Close from elsewhere in the window.
    QVERIFY(!close->isDefault() && !close->autoDefault());
    QVERIFY(close->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(widgetOf(fHelp->memoHelp)->focusPolicy() & Qt::TabFocus));
    // The window is resizable; its controls stay as they are.
    window->resize(500, 300);
    QCoreApplication::processEvents();
    // At 500 pixels wide the button at 974 lies outside the window, and it must stay there and not
    // move with the edge.
    QCOMPARE(fHelp->memoHelp->width(), 1060);
    QCOMPARE(fHelp->btClose->left(), 974);
}

void TestCommands::helpWindowHoldsTheFiftyThreeLines()
{
    const std::vector<std::string> lines = fHelp->memoHelp->lines();
    QCOMPARE(int(lines.size()), 53);
    auto line = [&lines](int n) { return QString::fromStdString(lines[std::size_t(n - 1)]); };
    QVERIFY(line(1).startsWith("\"Velmora\" is a logic game, the aim being to find (by clicking it in the right grid) "
                               "the one circle, that differs in color when comparing the circles at equivalent "
                               "positions in the two grids. "));
    QVERIFY(line(1).size() > 200);
    QCOMPARE(line(3), QString("Menu \"Game\"."));
    QCOMPARE(line(8), QString("Start a new game (with counters reset). It is mandatory to click \"New\" to make any "
                              "settings changements to become active."));
    QCOMPARE(line(24), QString("Please, note that in version 1.0, only 4x4 and 5x5 grids are available."));
    QCOMPARE(line(36), QString("1-player mode option only; previewed for some later version..."));
    QCOMPARE(line(42), QString("Note: Clicking a bad circle (circle, having the same color in both grids) will result "
                               "in a time penality (actually set to 15 seconds)."));
    QVERIFY(line(53).startsWith("Display of \"Velmora\" version, author and date-written info. "));
    // The rules under the headings, as long as they stand in the text (Exit.'s is one short).
    const QList<std::tuple<int, char, int>> rules = {
        {4, '=', 12},  {7, '-', 4},   {11, '-', 4},  {15, '=', 16}, {18, '-', 18}, {22, '-', 18}, {27, '-', 17},
        {31, '-', 23}, {35, '-', 24}, {39, '-', 27}, {45, '=', 12}, {48, '-', 5},  {52, '-', 6}};
    for (const auto &[at, mark, length] : rules)
        QCOMPARE(line(at), QString(length, QChar(mark)));
    for (int blank : {2, 5, 9, 13, 16, 20, 25, 29, 33, 37, 41, 43, 46, 50})
        QCOMPARE(line(blank), QString());

    auto *memo = textEditOf(fHelp->memoHelp);
    QCOMPARE(memo->font().pixelSize(), 15);
    // Consolas, or the system's monospace face in its place: every glyph is as wide as the next.
    const QFontMetrics metrics(memo->font());
    QCOMPARE(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW"));
    QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    fHelp->show();
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fHelp)));
    // The bar is certain to be needed: 53 lines at 17 pixels take at least 901, and the memo is
    // 481 high. isVisible() is true only while the window is shown, hence the wait.
    QVERIFY(memo->verticalScrollBar()->isVisible());
}

void TestCommands::helpTextCannotBeChangedButCanBeSelected()
{
    fHelp->show();
    auto *memo = textEditOf(fHelp->memoHelp);
    const std::vector<std::string> before = fHelp->memoHelp->lines();
    memo->setFocus();
    QTest::keyClicks(memo, "typed");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(fHelp->memoHelp->lines(), before);
    QVERIFY(memo->isReadOnly());
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Being read-only must not cost the selection: Ctrl+A still has to mark the text so that it
    // can be copied.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(memo->textCursor().hasSelection());
}

void TestCommands::helpTextShowsItsLinesSeventeenPixelsApart()
{
    auto *memo = textEditOf(fHelp->memoHelp);
    const std::vector<std::string> lines = fHelp->memoHelp->lines();
    QCOMPARE(lines.size(), std::size_t(53));
    fHelp->show();
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fHelp)));
    QStringList shown;
    for (const std::string &line : lines)
        shown << QString::fromStdString(line);
    QCOMPARE(memo->toPlainText().split(QChar('\n')), shown);
    // Lines 3 to 5 are each one line on screen: their tops step by the line height.
    QAbstractTextDocumentLayout *layout = memo->document()->documentLayout();
    // findBlockByNumber counts from 0. Each help line is one block, and a block that wraps is
    // several rows high, so only short neighbouring lines give the plain line height.
    auto top = [memo, layout](int line) {
        return layout->blockBoundingRect(memo->document()->findBlockByNumber(line - 1)).top();
    };
    QCOMPARE(top(4) - top(3), 17.0);
    QCOMPARE(top(5) - top(4), 17.0);
    // Hiding and showing must neither lose the text nor add it a second time.
    fHelp->hide();
    fHelp->show();
    QCOMPARE(fHelp->memoHelp->lines(), lines);
    QCOMPARE(memo->toPlainText().split(QChar('\n')), shown);
}

void TestCommands::helpTogglesAndCloseHides()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    QWidget *window = windowOf(fHelp);
    const std::vector<std::string> text = fHelp->memoHelp->lines();
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(fHelp->visible());
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(!fHelp->visible());
    VelmoraGame::choose(f.mHelpHelp);
    QTest::mouseClick(widgetOf(fHelp->btClose), Qt::LeftButton);
    QVERIFY(!fHelp->visible());
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(fHelp->visible());
    // The same pointer as at the start shows that the window was hidden and shown again, not made
    // anew.
    QCOMPARE(windowOf(fHelp), window);
    QCOMPARE(fHelp->memoHelp->lines(), text);
    // Open but covered by the main window, it is still open: Help hides it.
    f.show();
    QVERIFY(fHelp->visible());
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(!fHelp->visible());
    VelmoraGame::choose(f.mHelpHelp);
    // The close box hides it as well, and the program goes on.
    window->close();
    QVERIFY(!fHelp->visible());
    QVERIFY(!game.app.terminated());
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(fHelp->visible());
}

void TestCommands::aTurnCanBePlayedWhileHelpIsOpen()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.show();
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(fHelp->visible());
    game.scriptTurn(5, 4, 0, 5, 5);
    QTest::mouseClick(widgetOf(f.btStart), Qt::LeftButton);
    QVERIFY(f.tiVelmora->enabled());
    game.tick(12);
    // The press is aimed by pixel. The right grid starts at 560, 10, so row 5, column 5 begins at
    // 560 + 4 * 96 = 944 and 10 + 4 * 96 = 394. Ten pixels in from that corner lies outside the
    // disc but inside its square, and the press must count all the same.
    VelmoraGame::pressAt(fVelmora, QPoint(944 + 10, 394 + 10));
    QCOMPARE(f.iScore1, 1188);
    QVERIFY(fHelp->visible());
}

void TestCommands::exitEndsTheProgramDuringATurnWithHelpOpen()
{
    VelmoraGame &game = m_fixture.game();
    TfVelmora &f = game.f();
    f.show();
    game.press(1, 1); // the clock runs
    VelmoraGame::choose(f.mHelpHelp);
    QVERIFY(f.tiVelmora->enabled());
    QVERIFY(!game.app.terminated());
    VelmoraGame::choose(f.mGameExit);
    QVERIFY(game.app.terminated());
    QVERIFY(!f.visible());
    // The program's loop ends with status 0 once Exit was chosen inside it.
    VelmoraGame second;
    // The exit is queued before run() and fires once its event loop turns, so the loop is ended
    // from inside. The lambda looks up fVelmora when it runs, not when it is queued.
    QTimer::singleShot(0, [] { VelmoraGame::choose(fVelmora->mGameExit); });
    QCOMPARE(second.app.run(), 0);
    QVERIFY(second.app.terminated());
}

// The moc include has to follow the class, which is declared with Q_OBJECT in this .cpp file.
VELMORA_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
