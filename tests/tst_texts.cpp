/*
 * Compares the words the running game puts on screen with literal copies kept here, so a changed
 * character in a help line, a control or a message box fails a test. Helpers read the text back
 * from the Qt widgets, or from the accessible names of drawn labels, and collect it by control
 * name. The data functions supply the expected values as table rows, and the test functions fetch
 * a row and compare it with the live windows. Those windows are reached through the globals
 * fVelmora and fHelp, which are valid between the fixture's start and stop, so nothing read from
 * them may be kept for a later row.
 */
#include "testmain.h"
#include "ui/graphichost.h"
#include "velmoragame.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWindow>

#include <map>

// Every text the player can read, compared in full: the help window line by
// line, the caption of every control and window, every message box.

namespace {

// The number counts from 1: it names the test row and, less one, indexes the shown lines. The text
// must hold no line break of its own, because the shown help text is cut at each break before
// comparing.
struct HelpLine {
    int number;
    const char *text;
};

// The 53 lines of the help window, misspellings and punctuation as they stand.
const HelpLine kHelpLines[] = {
    {1, "\"Velmora\" is a logic game, the aim being to find (by clicking it in the right grid) the "
        "one circle, that differs in color when comparing the circles at equivalent positions in the "
        "two grids. The idea was found in an earlier freeware game of the same kind; thanks go to its "
        "authors."},
    {2, ""},
    {3, "Menu \"Game\"."},
    {4, "============"},
    {5, ""},
    {6, "New."},
    {7, "----"},
    {8, "Start a new game (with counters reset). It is mandatory to click \"New\" to make any "
        "settings changements to become active."},
    {9, ""},
    {10, "Exit."},
    {11, "----"},
    {12, "Exit the application."},
    {13, ""},
    {14, "Menu \"Settings\"."},
    {15, "================"},
    {16, ""},
    {17, "Number of players."},
    {18, "------------------"},
    {19, "Choose between 1- and 2-player game. In 1-player mode, you play so to say against time. In "
         "2-player mode. the players play (in alternating turns, the name of the actual player being "
         "highlighted) against each other; the one, who (for a couple of rounds made) took the less "
         "time to find the different colored circle, will score."},
    {20, ""},
    {21, "Number of circles."},
    {22, "------------------"},
    {23, "The number of circles in the grids (4x4, 5x5, 6x6, or 8x8). Largely influencies the "
         "difficulty of the game."},
    {24, "Please, note that in version 1.0, only 4x4 and 5x5 grids are available."},
    {25, ""},
    {26, "Number of colors."},
    {27, "-----------------"},
    {28, "The number of different colors, the circles may have (3, 4, 5, or 6)."},
    {29, ""},
    {30, "Usage of \"easy\" colors."},
    {31, "-----------------------"},
    {32, "Normally all circles have a similar coloration, being all some kind of red, or all some kind "
         "of blue or all some kind of green. If this option is checked, however, easily "
         "distinguishable colors will be used; this may be interresting for children or people having "
         "problems with their eyes."},
    {33, ""},
    {34, "Usage of highscore list."},
    {35, "------------------------"},
    {36, "1-player mode option only; previewed for some later version..."},
    {37, ""},
    {38, "Scoring by time difference."},
    {39, "---------------------------"},
    {40, "2-player mode option only. In 1-player mode, the score you get, only depends on the time you "
         "took to find the different colored circle. In 2-player mode, the times made by each of them "
         "are compared and the one who took the less time will score. If this option is unchecked, "
         "scoring is simply done by 1 point for each game won; if it is checked, the player, who won, "
         "gets its score increased by a nmber depending on the difference of time the players took to "
         "find the circle."},
    {41, ""},
    {42, "Note: Clicking a bad circle (circle, having the same color in both grids) will result in a "
         "time penality (actually set to 15 seconds)."},
    {43, ""},
    {44, "Menu \"Help\"."},
    {45, "============"},
    {46, ""},
    {47, "Help."},
    {48, "-----"},
    {49, "Display of \"Velmora\" help text (this document)."},
    {50, ""},
    {51, "About."},
    {52, "------"},
    {53, "Display of \"Velmora\" version, author and date-written info. The About box also credits the "
         "earlier game that inspired this one."},
};

// What a control shows, read from the widget the player looks at.
QString shownText(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    // The text comes back as it was set, so a mnemonic's ampersand would be part of it.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    // Paragraphs are joined by '\n', while a line that merely wraps in the box adds none. The help
    // tests rely on this when they split the text.
    if (auto *memo = qobject_cast<QTextEdit *>(widget))
        return memo->toPlainText();
    // Names the class, so that a control of another kind shows up in a failed comparison instead
    // of passing as empty text.
    return QString("(no text: %1)").arg(widget->metaObject()->className());
}

// The help text as the player reads it, in its window on screen.
QString shownHelpText()
{
    // The window stays open after the call; taking it down is left to the fixture's cleanup.
    fHelp->show();
    return textEditOf(fHelp->memoHelp)->toPlainText();
}

// The controls of a window that show a text, by name.
std::map<QString, QString> shownTexts(const Form *form)
{
    // Keyed and sorted by name, so the order in which Qt lists the children does not matter. Two
    // controls of one name would share an entry, the later one replacing the earlier.
    std::map<QString, QString> texts;
    // A control that takes the desktop's look lies on the window, over the client area.
    QList<QWidget *> controls = clientAreaOf(form)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The window also has children that are no control of the form, so a child counts here just
    // when the form knows a component of its name.
    for (QWidget *w : windowOf(form)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (form->findComponent(w->objectName().toStdString()))
            controls << w;
    // Other kinds of widget are passed over, but a box with empty text still gets its entry.
    // Expected tables must therefore list empty controls too.
    for (QWidget *w : controls) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
            || qobject_cast<QTextEdit *>(w))
            texts[w->objectName()] = shownText(w);
    }
    // Labels have no widget: the client area draws them and names them to a screen reader.
    for (const GraphicControl *control : static_cast<GraphicHost *>(clientAreaOf(form))->controls())
        if (dynamic_cast<const Label *>(control))
            texts[QString::fromStdString(control->name())] = accessibleOfControl(control)->text(QAccessible::Name);
    return texts;
}

} // namespace

// Qt Test pairs a test function with the _data function of the same name and runs it once per row,
// with init() and cleanup() around each run. A row therefore starts with fresh windows and cannot
// see what an earlier one chose or opened.
class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void helpWindowShowsEachLineInFull_data();
    void helpWindowShowsEachLineInFull();
    void helpWindowHoldsExactlyItsLines();
    void everyControlShowsItsText_data();
    void everyControlShowsItsText();
    void windowsCarryTheirTitles();
    void everyMessageBoxInFull_data();
    void everyMessageBoxInFull();

private:
    // Its game() dereferences a pointer that is set just while the fixture runs, so call it from
    // test functions and not from _data functions.
    GameFixture m_fixture;
};

// Qt Test calls a _data function before init(), when no window exists yet, so the rows are built
// from constants alone.
void TestTexts::helpWindowShowsEachLineInFull_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    for (const HelpLine &line : kHelpLines)
        QTest::addRow("line %d", line.number) << line.number << QString::fromUtf8(line.text);
}

void TestTexts::helpWindowShowsEachLineInFull()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    const QStringList shown = shownHelpText().split(QChar('\n'));
    // Guards the index below: row 53 reads shown[52], which needs at least 53 lines.
    QVERIFY2(number <= shown.size(), qPrintable(QString("the help text has only %1 lines").arg(shown.size())));
    QCOMPARE(shown[number - 1], text);
}

// Catches what the row-by-row test cannot: a 54th line at the end would pass all 53 rows there but
// makes the lists differ here.
void TestTexts::helpWindowHoldsExactlyItsLines()
{
    QStringList expected;
    for (const HelpLine &line : kHelpLines)
        expected << QString::fromUtf8(line.text);
    // Pins the table itself, since a line dropped from both the table and the window would still
    // compare equal.
    QCOMPARE(expected.size(), 53);
    QCOMPARE(shownHelpText().split(QChar('\n')), expected);
    // The layer's own reading of the lines agrees with what is shown.
    QStringList lines;
    for (const std::string &line : fHelp->memoHelp->lines())
        lines << QString::fromStdString(line);
    QCOMPARE(lines, expected);
}

void TestTexts::everyControlShowsItsText_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QStringList>("main");
    const QString instructions = "The circles on both sides have identical colors (at the same position in the "
                                 "grid), except one. Find and click it at the right side as quick as possible!";
    // Name, then text, for every control of the main window that shows one.
    const QStringList common = {"Label1",   "Time",  "Label3",  "Score",    "laTime2", "Time",
                                "laScore2", "Score", "edName1", "Player 1", "edTime1", "0:00,00",
                                "edScore1", "0",     "btStart", "Start",    "Memo1",   instructions};
    // In a one-player game the second player's boxes are present but empty, so they are listed
    // with "" rather than left out.
    QTest::newRow("one player") << 1 << (common + QStringList{"edName2", "", "edTime2", "", "edScore2", ""});
    QTest::newRow("two players") << 2
                                 << (common
                                     + QStringList{"edName2", "Player 2", "edTime2", "0:00,00", "edScore2", "0"});
}

void TestTexts::everyControlShowsItsText()
{
    QFETCH(int, players);
    QFETCH(QStringList, main);
    TfVelmora &f = m_fixture.game().f();
    // The choice of two players takes effect with a new game, hence the second menu entry. The
    // one-player row checks the windows as start-up leaves them.
    if (players == 2) {
        VelmoraGame::choose(f.mSettingsPlayers2);
        VelmoraGame::choose(f.mGameNew);
    }
    std::map<QString, QString> expected;
    // Takes the list in pairs: its 24 strings give 12 entries, the last from main[22] and
    // main[23]. The bound keeps a name without a text from reading past the end.
    for (int i = 0; i + 1 < main.size(); i += 2)
        expected[main[i]] = main[i + 1];
    // Comparing whole maps also fails on a control that is missing or was added, not just on a
    // wrong text.
    QCOMPARE(shownTexts(fVelmora), expected);
    // Called to open the help window; the returned text is not needed.
    shownHelpText();
    // The memo is compared with its own text, so this entry proves just that it is there. Its
    // content is checked by the help window tests.
    QCOMPARE(shownTexts(fHelp), (std::map<QString, QString>{{"btClose", "Close"},
                                                            {"memoHelp", textEditOf(fHelp->memoHelp)->toPlainText()}}));
    // The layer reads back what the widgets show.
    QCOMPARE(QString::fromStdString(f.btStart->caption()), QString("Start"));
    QCOMPARE(QString::fromStdString(f.Label1->caption()), QString("Time"));
    QCOMPARE(editText(f.edName1), QString::fromStdString(f.edName1->text()));
}

void TestTexts::windowsCarryTheirTitles()
{
    QCOMPARE(windowOf(fVelmora)->windowTitle(), QString("Velmora"));
    QCOMPARE(windowOf(fHelp)->windowTitle(), QString("Velmora Help"));
    QCOMPARE(QString::fromStdString(fVelmora->caption()), QString("Velmora"));
    QCOMPARE(QString::fromStdString(fHelp->caption()), QString("Velmora Help"));
    // Shown, the titles stay as they are: nothing appends the program's name.
    QVERIFY(m_fixture.game().showMain());
    // A widget has no window handle until its native window is created, so both windows are shown
    // before their handles are read.
    fHelp->show();
    QCOMPARE(windowOf(fVelmora)->windowHandle()->title(), QString("Velmora"));
    QCOMPARE(windowOf(fHelp)->windowHandle()->title(), QString("Velmora Help"));
}

void TestTexts::everyMessageBoxInFull_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    // Held as int because a value streamed into a row must have the type of its column.
    const int warning = QMessageBox::Warning;
    QTest::newRow("6 x 6") << "mSettingsCircles6"
                           << "Feature unavailable"
                           << "The 6x6 circles grid is not implemented in Velmora version 1.0" << warning;
    QTest::newRow("8 x 8") << "mSettingsCircles8"
                           << "Feature unavailable"
                           << "The 8x8 circles grid is not implemented in Velmora version 1.0" << warning;
    QTest::newRow("high score list") << "mSettingsHighScores"
                                     << "Feature unavailable"
                                     << "The highscore list feature is not implemented in Velmora version 1.0"
                                     << warning;
    // The line ends are "\r\n" and both characters count in the comparison; the doubled pair makes
    // the blank line before the version.
    QTest::newRow("About") << "mHelpAbout"
                           << "About \"Velmora\""
                           << "Logic game: Find the different colored circle.\r\n"
                              "The idea was found in an earlier freeware game of visual attention.\r\n"
                              "Thanks go to the authors of that game for the inspiration.\r\n\r\n"
                              "Velmora version 1.0, by the Velmora authors, December 2026."
                           << int(QMessageBox::Information);
}

void TestTexts::everyMessageBoxInFull()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QVERIFY(m_fixture.game().showMain());
    // A component that is no menu entry casts to null and is stopped by the next check, before it
    // can be triggered.
    auto *item = dynamic_cast<MenuItem *>(fVelmora->findComponent(entry.toStdString()));
    QVERIFY(item);
    const BoxSeen seen = chooseAndReadBox(item);
    // Checked first because an unopened box leaves the defaults of BoxSeen, and some of them, such
    // as the empty informative text, would match the expectations below.
    QVERIFY2(seen.opened, "no box opened");
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, text);
    QCOMPARE(int(seen.icon), icon);
    // With these two empty, the text compared above is all the wording the box carries besides its
    // caption and button.
    QCOMPARE(seen.informative, QString());
    QCOMPARE(seen.detailed, QString());
    QVERIFY(!seen.checkBox);
    // Shown as given: quotation marks and line breaks are no markup.
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // The flag tells which button it is, the list below which word the player reads on it; either
    // could change without the other.
    QCOMPARE(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttons, QStringList{"OK"});
    // It stands over the main window, the one the player works in.
    QCOMPARE(seen.owner, windowOf(fVelmora));
}

VELMORA_TEST_MAIN(TestTexts)
#include "tst_texts.moc"
