/*
 * Compares what Qt's accessibility interfaces report with the state of a running game. One
 * VelmoraGame is built in initTestCase and shared by the tests, which work it through menu
 * choices, button clicks, scripted turns, ticks, mouse events and keys, then read names, roles,
 * states, descriptions and text back through QAccessible. Helpers turn a widget, a drawn control
 * or a menu entry into its accessible interface, so the tests themselves mostly pair one game
 * value with one reported value. Because the game is shared, the order of the slots matters: early
 * tests read the settings the program starts with, and tests that change settings put them back
 * before they end.
 */
#include "testmain.h"
#include "velmoragame.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <map>

#include <memory>

// What a screen reader is told about the windows: the names of the boxes, which
// have no visible label of their own that Qt could pair them with, and the
// check marks and greyed entries of the menu.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test and cleanupTestCase once after the last; the
    // tests between them run in the order declared here.
    void initTestCase();
    void cleanupTestCase();

    // QtTest finds the rows for a test by the suffix _data on its name, so the two must be renamed
    // together.
    void boxesCarryTheirNames_data();
    void boxesCarryTheirNames();
    void startButtonIsNamedByItsCaption();
    void settingsMenuExposesMarksAndGreyedEntries();
    void marksSetByAHandlerReachTheScreenReader();
    void circlesAndFramesAreNamedByGridAndPlace();
    void currentPlayerIsTheDescriptionOfTheLitNameBox();
    void settingsEntriesAreCheckBoxesAndRadioButtons_data();
    void settingsEntriesAreCheckBoxesAndRadioButtons();
    void commandsStayPlainMenuItems();
    void aSettingChosenByTheScreenReaderRunsItsCommand();
    void timesAndScoresReadAsTheyChange();
    void instructionsReadAsText_data();
    void instructionsReadAsText();
    void instructionsReadLineByLineAndShowAMouseSelection();
    void theKeyboardCursorIsTheFocusedCircle();
    void circlesTellTheirColour_data();
    void circlesTellTheirColour();

private:
    // Settings as a player chooses them, and New.
    void newGame(int players, int circles, int colors, bool easy) const;
    // Made in initTestCase and released in cleanupTestCase. Marks, scores and settings left by one
    // test are what the next one finds.
    std::unique_ptr<VelmoraGame> m_game;
};

namespace {

// A missing interface ends the whole run instead of failing one test, which is why callers use the
// result without a null check. Qt keeps ownership of the interface, so it must not be deleted.
QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

// The accessible child of a menu that stands for the given entry.
QAccessibleInterface *entryOf(MenuItem *parent, MenuItem *entry)
{
    // Finds the child by the position of the entry's QAction in the menu, so it works only for a
    // direct entry of the parent, not for one further down in a submenu.
    QMenu *menu = actionOf(parent)->menu();
    if (!menu)
        qFatal("%s has no menu", parent->name().c_str());
    QAccessibleInterface *menuInterface = accessibleOf(menu);
    // indexOf gives -1 for an action that is not in this menu; that has to be caught before the
    // number is used as a child index.
    const int index = int(menu->actions().indexOf(actionOf(entry)));
    if (index < 0)
        qFatal("%s is not in %s", entry->name().c_str(), parent->name().c_str());
    QAccessibleInterface *child = menuInterface->child(index);
    // Taking the action index as the child index holds only if both lists have the same order.
    // Comparing the name with the caption catches a shift, which would otherwise let a test check
    // the neighbouring entry.
    if (!child || child->text(QAccessible::Name) != QString::fromStdString(entry->caption()))
        qFatal("accessible child %d of %s is not %s", index, parent->name().c_str(), entry->name().c_str());
    return child;
}

} // namespace

void TestAccessibility::initTestCase()
{
    // As with a screen reader attached: Qt sends its accessibility updates only while active.
    QAccessible::setActive(true);
    // Built after accessibility is switched on, so that updates sent while the windows are being
    // set up are not lost.
    m_game = std::make_unique<VelmoraGame>();
    m_game->app.mainForm()->show();
}

// Ends the game here, while the test object still exists, instead of leaving it to the destruction
// of the member.
void TestAccessibility::cleanupTestCase() { m_game.reset(); }

// Values are streamed in the order in which the columns are added, and the test fetches them by
// column name and type; a change to a column has to be made in the rows and in the QFETCH lines
// too.
void TestAccessibility::boxesCarryTheirNames_data()
{
    QTest::addColumn<bool>("inHelp");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    // Only the two player names can be typed into; times, scores, instructions and help text must
    // report themselves as read-only.
    QTest::addColumn<bool>("readOnly");

    const auto edit = QAccessible::EditableText;
    QTest::newRow("edName1") << false << "edName1"
                             << "Player 1 name" << edit << false;
    QTest::newRow("edName2") << false << "edName2"
                             << "Player 2 name" << edit << false;
    QTest::newRow("edTime1") << false << "edTime1"
                             << "Player 1 time" << edit << true;
    QTest::newRow("edTime2") << false << "edTime2"
                             << "Player 2 time" << edit << true;
    QTest::newRow("edScore1") << false << "edScore1"
                              << "Player 1 score" << edit << true;
    QTest::newRow("edScore2") << false << "edScore2"
                              << "Player 2 score" << edit << true;
    QTest::newRow("Memo1") << false << "Memo1"
                           << "Instructions" << edit << true;
    QTest::newRow("memoHelp") << true << "memoHelp"
                              << "Help text" << edit << true;
}

void TestAccessibility::boxesCarryTheirNames()
{
    QFETCH(bool, inHelp);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, readOnly);

    // Pointers to two different window classes cannot be the two branches of one conditional, so
    // both are cast to their common base first.
    Form *form = inHelp ? static_cast<Form *>(fHelp) : static_cast<Form *>(fVelmora);
    // The cast gives null both for a name that is not found and for a component that is not a
    // control, and the next check reports either by name.
    auto *component = dynamic_cast<Control *>(form->findComponent(control.toStdString()));
    QVERIFY2(component, qPrintable(control + " is not a control of its window"));
    QWidget *widget = widgetOf(component);

    // The name is checked on the widget and again through the interface: the first shows that it
    // was set, the second that it is what a screen reader is given.
    QCOMPARE(widget->accessibleName(), name);
    QAccessibleInterface *interface = accessibleOf(widget);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->role(), role);
    // The state flags are one-bit fields of an integer type; the cast gives QCOMPARE two operands
    // of the same type.
    QCOMPARE(bool(interface->state().readOnly), readOnly);
}

void TestAccessibility::startButtonIsNamedByItsCaption()
{
    // Depends on running before any turn is played: after a find the button reads Next, as the end
    // of theKeyboardCursorIsTheFocusedCircle shows.
    QWidget *widget = widgetOf(fVelmora->btStart);
    QVERIFY(qobject_cast<QPushButton *>(widget));
    QAccessibleInterface *interface = accessibleOf(widget);
    QCOMPARE(interface->role(), QAccessible::Button);
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Start"));
}

void TestAccessibility::settingsMenuExposesMarksAndGreyedEntries()
{
    TfVelmora &f = *fVelmora;
    struct Expected {
        MenuItem *parent, *entry;
        bool checked, disabled;
    };
    // These are the settings the program starts with: one player, five circles, four colours. Each
    // of those groups is sampled with one marked and one unmarked entry, so a state that is stuck
    // either way fails. The table holds only while no earlier test has changed a setting.
    const Expected expected[] = {
        {f.mSettingsPlayers, f.mSettingsPlayers1, true, false},
        {f.mSettingsPlayers, f.mSettingsPlayers2, false, false},
        {f.mSettingsCircles, f.mSettingsCircles4, false, false},
        {f.mSettingsCircles, f.mSettingsCircles5, true, false},
        {f.mSettingsColors, f.mSettingsColors3, false, false},
        {f.mSettingsColors, f.mSettingsColors4, true, false},
        {f.mSettings, f.mSettingsColorsEasy, false, false},
        {f.mSettings, f.mSettingsHighScores, false, false},
        {f.mSettings, f.mSettingsTScoring, false, true},
    };
    for (const Expected &e : expected) {
        const QAccessible::State state = entryOf(e.parent, e.entry)->state();
        // Serves as the failure message, so that a failing pass of the loop says which entry it
        // was on.
        const QByteArray what = QByteArray::fromStdString(e.entry->name());
        QVERIFY2(bool(state.checked) == e.checked, what);
        QVERIFY2(bool(state.disabled) == e.disabled, what);
        // A mark is only announced on an entry that says it can carry one.
        if (e.checked)
            QVERIFY2(state.checkable, what);
    }
}

void TestAccessibility::marksSetByAHandlerReachTheScreenReader()
{
    TfVelmora &f = *fVelmora;
    // Chosen as the player chooses it: the layer undoes Qt's own flip, the handler sets the marks.
    VelmoraGame::choose(f.mSettingsPlayers2);
    // The interfaces are looked up again after each choice. The old mark must go as well as the
    // new one appear, since the two entries exclude each other.
    QVERIFY(!entryOf(f.mSettingsPlayers, f.mSettingsPlayers1)->state().checked);
    QVERIFY(entryOf(f.mSettingsPlayers, f.mSettingsPlayers2)->state().checked);
    // The player count also decides which entry is greyed: with two players the time difference
    // entry is available and the highscore list is not, and with one player the time difference
    // entry is greyed again.
    QVERIFY(!entryOf(f.mSettings, f.mSettingsTScoring)->state().disabled);
    QVERIFY(entryOf(f.mSettings, f.mSettingsHighScores)->state().disabled);

    // Checks the way back and also returns the shared game to one player for the tests that
    // follow.
    VelmoraGame::choose(f.mSettingsPlayers1);
    QVERIFY(entryOf(f.mSettingsPlayers, f.mSettingsPlayers1)->state().checked);
    QVERIFY(!entryOf(f.mSettingsPlayers, f.mSettingsPlayers2)->state().checked);
    QVERIFY(entryOf(f.mSettings, f.mSettingsTScoring)->state().disabled);
}

void TestAccessibility::circlesAndFramesAreNamedByGridAndPlace()
{
    TfVelmora &f = *fVelmora;
    QCOMPARE(accessibleOfControl(f.Shape1)->text(QAccessible::Name), QStringLiteral("Left grid"));
    QCOMPARE(accessibleOfControl(f.Shape2)->text(QAccessible::Name), QStringLiteral("Right grid"));
    // Runs over all 25 places of each grid, which is the size set at the start of the program. For
    // r = 2 and c = 3 the right circle must be called "Right grid, row 2, column 3".
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const QString place = QStringLiteral(" grid, row %1, column %2").arg(r).arg(c);
            QCOMPARE(accessibleOfControl(m_game->left(r, c))->text(QAccessible::Name), "Left" + place);
            QCOMPARE(accessibleOfControl(m_game->right(r, c))->text(QAccessible::Name), "Right" + place);
        }
    // Drawn by the client area, they are its accessible children, found there
    // by their place on the screen too.
    QAccessibleInterface *client = accessibleOf(clientAreaOf(&f));
    // The element type is written out because the list mixes pointers to shapes and to a label,
    // from which no common type could be deduced.
    for (const Control *control : std::initializer_list<const Control *>{f.Shape1, f.Shape2, m_game->left(1, 1),
                                                                         m_game->right(5, 5), f.Label1}) {
        QAccessibleInterface *interface = accessibleOfControl(control);
        QCOMPARE(interface->parent(), client);
        // indexOfChild gives -1 for an interface that is not a child. Parent, index and child must
        // agree with each other, as a screen reader may walk the tree in either direction.
        const int index = client->indexOfChild(interface);
        QVERIFY2(index >= 0, control->name().c_str());
        QCOMPARE(client->child(index), interface);
    }
    // childAt takes screen coordinates, while the bounds of a circle are relative to the client
    // area, so the centre is mapped before the lookup.
    const QPoint centre = clientAreaOf(&f)->mapToGlobal(boundsOf(m_game->right(2, 3)).center());
    QCOMPARE(client->childAt(centre.x(), centre.y()), accessibleOfControl(m_game->right(2, 3)));
    QCOMPARE(accessibleOfControl(f.Label1)->text(QAccessible::Name), QStringLiteral("Time"));
    QCOMPARE(accessibleOfControl(f.Label1)->role(), QAccessible::StaticText);
    QVERIFY(client->childCount() >= 64);
}

void TestAccessibility::currentPlayerIsTheDescriptionOfTheLitNameBox()
{
    TfVelmora &f = *fVelmora;
    // The description says what the lime colour shows, whoever's turn it is.
    auto agrees = [&f]() {
        // Both boxes are checked in both directions: a lit box must say "current player" and an
        // unlit one must say nothing. This does not tell which box is lit, so the tests below
        // check the colour of the expected box separately.
        for (Edit *name : {f.edName1, f.edName2}) {
            const QString said = accessibleOf(widgetOf(name))->text(QAccessible::Description);
            const bool lit = name->color() == clLime;
            if (said != (lit ? QStringLiteral("current player") : QString()))
                return false;
        }
        return true;
    };
    QVERIFY(agrees());
    QVERIFY(f.edName1->color() == clLime);

    VelmoraGame::choose(f.mSettingsPlayers2);
    VelmoraGame::choose(f.mGameNew);
    // Each pass is one complete turn, from Start to the find, and the turn then passes to the
    // other player; four passes show the change in both directions twice.
    for (int player : {1, 2, 1, 2}) {
        // Scripted before Start is clicked, so that the turn is known in advance: the differing
        // circle is at row 4, column 1, the place pressed at the end of the pass.
        m_game->scriptTurn(5, 4, 0, 4, 1);
        // click() does not move the focus as a real mouse click can, so the focus is put on the
        // button first.
        widgetOf(f.btStart)->setFocus();
        static_cast<QPushButton *>(widgetOf(f.btStart))->click();
        QCOMPARE(f.iPlayer, player);
        QVERIFY((player == 1 ? f.edName1 : f.edName2)->color() == clLime);
        QVERIFY2(agrees(), qPrintable(QString("turn of player %1").arg(player)));
        m_game->press(4, 1);
    }
    // New gives the highlight back to player 1.
    VelmoraGame::choose(f.mGameNew);
    QVERIFY(agrees());
    QVERIFY(f.edName1->color() == clLime);
    // Puts the shared game back to one player, with a new game so that no two-player turn is left
    // over.
    VelmoraGame::choose(f.mSettingsPlayers1);
    VelmoraGame::choose(f.mGameNew);
    QVERIFY(m_game->script->error().isEmpty());
}

void TestAccessibility::settingsEntriesAreCheckBoxesAndRadioButtons_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QAccessible::Role>("role");
    // Entries of which one excludes the others are radio buttons; entries that are switched on and
    // off by themselves are check boxes.
    const auto radio = QAccessible::RadioButton;
    const auto check = QAccessible::CheckBox;
    QTest::newRow("1 player") << "mSettingsPlayers"
                              << "mSettingsPlayers1" << radio;
    QTest::newRow("2 players") << "mSettingsPlayers"
                               << "mSettingsPlayers2" << radio;
    // The digit gives both the row name and the component name: "4" makes the row "4 x 4" and
    // looks up mSettingsCircles4.
    for (const char *n : {"4", "5", "6", "8"})
        QTest::addRow("%s x %s", n, n) << "mSettingsCircles" << QString("mSettingsCircles") + n << radio;
    for (const char *n : {"3", "4", "5", "6"})
        QTest::addRow("%s colours", n) << "mSettingsColors" << QString("mSettingsColors") + n << radio;
    QTest::newRow("easy colours") << "mSettings"
                                  << "mSettingsColorsEasy" << check;
    QTest::newRow("highscore list") << "mSettings"
                                    << "mSettingsHighScores" << check;
    QTest::newRow("time difference") << "mSettings"
                                     << "mSettingsTScoring" << check;
}

void TestAccessibility::settingsEntriesAreCheckBoxesAndRadioButtons()
{
    QFETCH(QString, parent);
    QFETCH(QString, entry);
    QFETCH(QAccessible::Role, role);
    auto *parentItem = dynamic_cast<MenuItem *>(fVelmora->findComponent(parent.toStdString()));
    auto *item = dynamic_cast<MenuItem *>(fVelmora->findComponent(entry.toStdString()));
    QVERIFY(parentItem && item);
    QAccessibleInterface *interface = entryOf(parentItem, item);
    QCOMPARE(interface->role(), role);
    // The interface must stand for the very action of this item, and its parent for the menu that
    // holds it, not merely for something with the same caption.
    QCOMPARE(interface->object(), actionOf(item));
    QCOMPARE(interface->parent()->object(), actionOf(parentItem)->menu());
    QCOMPARE(interface->text(QAccessible::Name), QString::fromStdString(item->caption()));
    // Checkable whether marked or not, and the mark as the item holds it.
    for (bool checked : {!item->checked(), item->checked()}) {
        // Both values are read into the list before the loop changes anything, and the present one
        // comes last. An item that starts marked goes through false and then true, so it ends as
        // it began.
        item->setChecked(checked);
        QVERIFY(interface->state().checkable);
        QCOMPARE(bool(interface->state().checked), checked);
    }
    QCOMPARE(bool(interface->state().disabled), !item->enabled());
}

void TestAccessibility::commandsStayPlainMenuItems()
{
    TfVelmora &f = *fVelmora;
    // The last three open submenus. They sit beside checkable entries in the same menu but must
    // not be reported as checkable themselves.
    const std::pair<MenuItem *, MenuItem *> commands[] = {{f.mGame, f.mGameNew},
                                                          {f.mGame, f.mGameExit},
                                                          {f.mHelp, f.mHelpHelp},
                                                          {f.mHelp, f.mHelpAbout},
                                                          {f.mSettings, f.mSettingsPlayers},
                                                          {f.mSettings, f.mSettingsCircles},
                                                          {f.mSettings, f.mSettingsColors}};
    for (const auto &[parent, command] : commands) {
        QAccessibleInterface *interface = entryOf(parent, command);
        const QByteArray what = QByteArray::fromStdString(command->name());
        QVERIFY2(interface->role() == QAccessible::MenuItem, what);
        QVERIFY2(!interface->state().checkable, what);
    }
}

void TestAccessibility::aSettingChosenByTheScreenReaderRunsItsCommand()
{
    TfVelmora &f = *fVelmora;
    QAccessibleActionInterface *two = entryOf(f.mSettingsPlayers, f.mSettingsPlayers2)->actionInterface();
    QVERIFY(two);
    // doAction returns nothing, so the offer of the action is checked here and its effect on the
    // game below.
    QVERIFY(two->actionNames().contains(QAccessibleActionInterface::pressAction()));
    two->doAction(QAccessibleActionInterface::pressAction());
    // The player count shows that the command's handler ran; a mark alone could have been flipped
    // without it.
    QCOMPARE(f.iPlayers, 2);
    QVERIFY(entryOf(f.mSettingsPlayers, f.mSettingsPlayers2)->state().checked);
    QVERIFY(!entryOf(f.mSettingsPlayers, f.mSettingsPlayers1)->state().checked);

    // A greyed entry offers nothing to press.
    VelmoraGame::choose(f.mSettingsPlayers1);
    // With one player this entry is greyed, which is why the player count is set back just before.
    QAccessibleActionInterface *greyed = entryOf(f.mSettings, f.mSettingsTScoring)->actionInterface();
    QVERIFY(greyed);
    QVERIFY(greyed->actionNames().isEmpty());
    // Pressed although it is not offered: the request must leave both the mark and the player
    // count as they were.
    greyed->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!f.mSettingsTScoring->checked());
    QCOMPARE(f.iPlayers, 1);
}

void TestAccessibility::timesAndScoresReadAsTheyChange()
{
    TfVelmora &f = *fVelmora;
    // Both interfaces are fetched once and kept through the turn, so they have to give the current
    // text each time and not the one they saw first.
    QAccessibleInterface *time1 = accessibleOf(widgetOf(f.edTime1));
    QAccessibleInterface *score1 = accessibleOf(widgetOf(f.edScore1));
    m_game->scriptTurn(5, 4, 0, 3, 3);
    static_cast<QPushButton *>(widgetOf(f.btStart))->click();
    const QString before = time1->text(QAccessible::Value);
    for (int tick = 1; tick <= 12; ++tick) {
        m_game->tick();
        // What the box shows is what is read, tick after tick.
        QCOMPARE(time1->text(QAccessible::Value), QString::fromStdString(f.edTime1->text()));
    }
    // The comparison in the loop would also hold for a box that never changes; this shows that the
    // time did move.
    QVERIFY(time1->text(QAccessible::Value) != before);
    const QString scoreBefore = score1->text(QAccessible::Value);
    // The scripted differing circle, so the press is a find and earns a score.
    m_game->press(3, 3);
    QVERIFY(f.iScore1 > 0);
    QCOMPARE(score1->text(QAccessible::Value), QString::number(f.iScore1));
    QVERIFY(score1->text(QAccessible::Value) != scoreBefore);
}

namespace {

// Must match the text in the window character for character, since the offsets in the tests below
// are counted in this string.
const QString kInstructions = QStringLiteral("The circles on both sides have identical colors (at the same position "
                                             "in the grid), except one. Find and click it at the right side as quick "
                                             "as possible!");

QAccessibleTextInterface *instructionsText()
{
    QAccessibleInterface *interface = accessibleOf(widgetOf(fVelmora->Memo1));
    // accessibleOf never returns null, so a null result here means that the box offers no text
    // interface; callers check for that.
    return interface ? interface->textInterface() : nullptr;
}

} // namespace

void TestAccessibility::instructionsReadAsText_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("at");

    // Looked up instead of counted by hand, so the sentence row follows a change in the wording
    // before it.
    const int find = int(kInstructions.indexOf("Find"));
    // Counting from 0, offset 2 is the "e" of "The", and offset 6 in the next row lies inside
    // "circles", which covers 4 to 10.
    QTest::newRow("character") << 2 << QAccessible::CharBoundary << "e";
    QTest::newRow("word") << 6 << QAccessible::WordBoundary << "circles";
    QTest::newRow("first word") << 0 << QAccessible::WordBoundary << "The";
    // The text ends in "possible!", so three from the end is the "l". The word must come back
    // without the exclamation mark.
    QTest::newRow("last word") << int(kInstructions.size()) - 3 << QAccessible::WordBoundary << "possible";
    QTest::newRow("sentence") << find + 2 << QAccessible::SentenceBoundary << kInstructions.mid(find);
    QTest::newRow("paragraph") << 10 << QAccessible::ParagraphBoundary << kInstructions;
    QTest::newRow("whole") << 40 << QAccessible::NoBoundary << kInstructions;
}

// Qt's own text interface: the pieces around one are Qt's to choose.
void TestAccessibility::instructionsReadAsText()
{
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, at);

    QAccessibleTextInterface *text = instructionsText();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(kInstructions.size()));
    QCOMPARE(text->text(0, text->characterCount()), kInstructions);

    // Starting at -1 makes the range check below fail if the call leaves the two values unset.
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(offset, boundary, &start, &end), at);
    // The end is exclusive: the piece has to contain the offset itself, and reading the range
    // again must give the same piece.
    QVERIFY(start <= offset && offset < end);
    QCOMPARE(text->text(start, end), at);
}

void TestAccessibility::instructionsReadLineByLineAndShowAMouseSelection()
{
    QAccessibleTextInterface *text = instructionsText();
    QVERIFY(text);
    // The lines as wrapped on screen follow one another and make up the whole
    // text, but for the spaces where it wraps: read at every offset, each one
    // is a line of its own.
    std::map<int, QString> lines;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        // Unlike in instructionsReadAsText the offset may equal the end, as it can at the space
        // where a line wraps. An empty line is refused.
        QVERIFY(start <= offset && offset <= end && end > start);
        QCOMPARE(text->text(start, end), line);
        // Keyed by the start, so the many offsets within one line fall into one entry and the
        // lines come out in reading order.
        lines[start] = line;
    }
    int next = 0;
    for (const auto &[start, line] : lines) {
        // A line may not overlap the one before it, and whatever lies between them must be white
        // space. If one line ends at 40 and the next starts at 41, character 40 has to be a space.
        QVERIFY2(start >= next && kInstructions.mid(next, start - next).trimmed().isEmpty(), qPrintable(line));
        QCOMPARE(kInstructions.mid(start, line.size()), line);
        next = start + int(line.size());
    }
    // Without this, lines missing at the end of the text would go unnoticed, as the loop checks
    // only the gaps in front of a line.
    QCOMPARE(next, int(kInstructions.size()));
    QCOMPARE(int(lines.size()), wrappedLineCount(textEditOf(fVelmora->Memo1)));

    // Dragged over "identical" with the mouse, it is the one selection read.
    // The mouse reaches a text box's text through its viewport.
    QWidget *memo = textEditOf(fVelmora->Memo1)->viewport();
    const int from = int(kInstructions.indexOf("identical"));
    // "identical" has nine letters, so this is the offset just after its last one, matching the
    // exclusive end of a selection.
    const int to = from + 9;
    // Point to offset and offset to rectangle must agree before the drag below can rely on these
    // rectangles.
    QCOMPARE(text->offsetAtPoint(text->characterRect(from).center()), from);
    // characterRect gives screen coordinates, while the mouse events need those of the viewport.
    // The small shift puts the point just inside the left edge of the character, so the hit falls
    // in front of it and not behind it.
    const QPoint press = memo->mapFromGlobal(text->characterRect(from).topLeft()) + QPoint(1, 2);
    const QPoint release = memo->mapFromGlobal(text->characterRect(to).topLeft()) + QPoint(1, 2);
    QCOMPARE(text->selectionCount(), 0);
    QTest::mousePress(memo, Qt::LeftButton, Qt::NoModifier, press);
    // A drag is a move with the left button held: the move itself presses nothing, hence NoButton,
    // and the held button goes in the argument after it.
    QMouseEvent move(QEvent::MouseMove, release, memo->mapToGlobal(release), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(memo, &move);
    QTest::mouseRelease(memo, Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, from);
    QCOMPARE(end, to);
    QCOMPARE(text->text(start, end), QStringLiteral("identical"));
    // The cursor stands where the drag ended, not where it began.
    QCOMPARE(text->cursorPosition(), to);

    // A screen reader may set and drop the selection too.
    text->setSelection(0, 4, 11);
    // Offsets 4 to 11 with an exclusive end are "circles"; selection 0 has been replaced, so
    // "identical" is no longer selected.
    text->selection(0, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("circles"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
}

// What a screen reader reads when Qt tells it the focus has moved: the
// focused state and the client area's focus child. (The telling itself needs
// a platform bridge; the AT-SPI case hears it.)
void TestAccessibility::theKeyboardCursorIsTheFocusedCircle()
{
    TfVelmora &f = *fVelmora;
    QWidget *window = windowOf(&f);
    window->activateWindow();
    // Keyboard focus goes only to a widget of the active window, so without this wait the focus
    // checks could fail by chance.
    QVERIFY(QTest::qWaitForWindowActive(window));
    widgetOf(f.btStart)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widgetOf(f.btStart));
    // Sent to the window and not to a chosen widget, so that each key goes wherever the focus is
    // at that moment, as it does for a player.
    auto key = [window](Qt::Key k) { QTest::keyClick(window->windowHandle(), k); };
    QAccessibleInterface *client = accessibleOf(clientAreaOf(&f));
    // The circles that say they have the focus.
    auto focusedCircles = [this]() {
        // Collects from both grids, so a second focused circle, or one on the left, would show up
        // as an extra name.
        QStringList focused;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                for (Shape *circle : {m_game->left(r, c), m_game->right(r, c)})
                    if (accessibleOfControl(circle)->state().focused)
                        focused << accessibleOfControl(circle)->text(QAccessible::Name);
        return focused;
    };
    auto focusChildName = [client]() {
        // No focus child is a normal answer here, so it is turned into a text that can be
        // compared.
        QAccessibleInterface *child = client->focusChild();
        return child ? child->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    // Only the circles a press acts on can take the keyboard.
    QVERIFY(accessibleOfControl(m_game->right(2, 2))->state().focusable);
    QVERIFY(!accessibleOfControl(m_game->left(2, 2))->state().focusable);
    QVERIFY(!accessibleOfControl(f.Shape2)->state().focusable);

    // The differing circle is at row 3, column 4, where the cursor will stand after two presses of
    // the right arrow.
    m_game->scriptTurn(5, 4, 0, 3, 4);
    // The focus is on the Start button, so Space presses it; the button is disabled while the turn
    // runs.
    key(Qt::Key_Space);
    QVERIFY(!f.btStart->enabled());
    // Before any arrow key no circle has the focus.
    QCOMPARE(focusedCircles(), QStringList());
    QCOMPARE(focusChildName(), QStringLiteral("(none)"));

    const QString middle = QStringLiteral("Right grid, row 3, column 3");
    const QString next = QStringLiteral("Right grid, row 3, column 4");
    // The first arrow key only brings the cursor up in the middle of the grid; the second one
    // moves it from column 3 to column 4.
    key(Qt::Key_Right);
    QCOMPARE(focusedCircles(), QStringList{middle});
    QCOMPARE(client->focusChild(), accessibleOfControl(m_game->right(3, 3)));
    QVERIFY(client->state().focused);
    key(Qt::Key_Right);
    QCOMPARE(focusedCircles(), QStringList{next});
    QCOMPARE(client->focusChild(), accessibleOfControl(m_game->right(3, 4)));

    // While a menu has the keyboard no circle has it; back from it, the one under the cursor has.
    key(Qt::Key_Alt);
    // The focus moves through events, so these two checks wait for the change instead of reading
    // it at once.
    QTRY_VERIFY(!clientAreaOf(&f)->hasFocus());
    QCOMPARE(focusedCircles(), QStringList());
    key(Qt::Key_Escape);
    QTRY_VERIFY(clientAreaOf(&f)->hasFocus());
    QCOMPARE(focusedCircles(), QStringList{next});

    // The find: the focus is Next's again, and no circle's.
    key(Qt::Key_Space);
    // Space presses the circle under the cursor, which is the scripted one, so the turn ends and
    // the button can be used again.
    QVERIFY(f.btStart->enabled());
    QCOMPARE(focusedCircles(), QStringList());
    QCOMPARE(focusChildName(), QStringLiteral("Next"));
}

// Accepts one player or else takes two, 4 circles or else takes 5, and 3 to 6 colours. New comes
// last, so that the game starts with the settings just chosen.
void TestAccessibility::newGame(int players, int circles, int colors, bool easy) const
{
    TfVelmora &f = *fVelmora;
    VelmoraGame::choose(players == 1 ? f.mSettingsPlayers1 : f.mSettingsPlayers2);
    VelmoraGame::choose(circles == 4 ? f.mSettingsCircles4 : f.mSettingsCircles5);
    MenuItem *const colorEntries[] = {f.mSettingsColors3, f.mSettingsColors4, f.mSettingsColors5, f.mSettingsColors6};
    // The entries start at three colours, so 4 picks index 1; a count outside 3 to 6 would read
    // past the array.
    VelmoraGame::choose(colorEntries[colors - 3]);
    // Choosing this entry toggles it, so it is chosen only if it does not already have the wanted
    // value.
    if (f.mSettingsColorsEasy->checked() != easy)
        VelmoraGame::choose(f.mSettingsColorsEasy);
    VelmoraGame::choose(f.mGameNew);
}

namespace {

QString descriptionOf(const Control *control) { return accessibleOfControl(control)->text(QAccessible::Description); }

} // namespace

void TestAccessibility::circlesTellTheirColour_data()
{
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("colors");
    // The draw that picks reds, blues or greens; -1: easy colours, nothing drawn.
    QTest::addColumn<int>("familyDraw");
    QTest::addColumn<QStringList>("words");
    // The order matters: the test uses the number drawn for a circle as the index into this list.
    const QStringList easy{"red", "blue", "green", "yellow", "orange"};
    auto shades = [](const QString &family, int colors) {
        QStringList words;
        // The words count from 1 and the draws from 0, so draw 0 of four reds is "red, shade 1 of
        // 4" and draw 3 is "red, shade 4 of 4".
        for (int i = 1; i <= colors; ++i)
            words << QString("%1, shade %2 of %3").arg(family).arg(i).arg(colors);
        return words;
    };
    QTest::newRow("5 x 5, four reds") << 5 << 4 << 0 << shades("red", 4);
    QTest::newRow("4 x 4, three blues") << 4 << 3 << 1 << shades("blue", 3);
    QTest::newRow("5 x 5, five greens") << 5 << 5 << 2 << shades("green", 5);
    QTest::newRow("4 x 4, four easy colours") << 4 << 4 << -1 << easy.mid(0, 4);
    QTest::newRow("5 x 5, five easy colours") << 5 << 5 << -1 << easy;
}

// Every circle in use says its colour, as words that are the same exactly
// where the colours are; the circles New hides say nothing.
void TestAccessibility::circlesTellTheirColour()
{
    QFETCH(int, circles);
    QFETCH(int, colors);
    QFETCH(int, familyDraw);
    QFETCH(QStringList, words);
    TfVelmora &f = *fVelmora;
    newGame(1, circles, colors, familyDraw < 0);
    const int n = circles;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            // After New and before Start, each circle in use is plain red, whatever colours were
            // chosen.
            QCOMPARE(descriptionOf(m_game->left(r, c)), QStringLiteral("red"));
            QCOMPARE(descriptionOf(m_game->right(r, c)), QStringLiteral("red"));
        }

    m_game->scriptTurn(n, colors, familyDraw, 2, 3);
    static_cast<QPushButton *>(widgetOf(f.btStart))->click();
    QVERIFY(!f.btStart->enabled());
    std::vector<Shape *> inUse;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const int drawn = VelmoraGame::patternDraw(r, c, n, colors);
            // Only the right circle at row 2, column 3 takes the next colour. The remainder wraps
            // the last one round: with four colours draw 3 becomes (3 + 1) % 4 = 0, so the left
            // circle says shade 4 and the right one shade 1.
            const int differing = r == 2 && c == 3 ? (drawn + 1) % colors : drawn;
            QCOMPARE(descriptionOf(m_game->left(r, c)), words[drawn]);
            QCOMPARE(descriptionOf(m_game->right(r, c)), words[differing]);
            inUse.push_back(m_game->left(r, c));
            inUse.push_back(m_game->right(r, c));
        }
    // Compares each pair, across both grids and within each: two equal colours must read the same
    // and two different ones must not.
    for (const Shape *a : inUse)
        for (const Shape *b : inUse)
            QCOMPARE(descriptionOf(a) == descriptionOf(b), a->brushColor() == b->brushColor());
    // Row 5 and column 5 of a 4 x 4 game are hidden: not offered, and silent.
    if (n == 4)
        for (int i = 1; i <= 5; ++i)
            for (Shape *hidden : {m_game->left(i, 5), m_game->right(i, 5), m_game->left(5, i), m_game->right(5, i)}) {
                // The corner at row 5, column 5 comes up twice when i is 5, which only repeats a
                // check.
                const QAccessible::State state = accessibleOfControl(hidden)->state();
                QVERIFY2(state.invisible && !state.focusable, hidden->name().c_str());
                QCOMPARE(descriptionOf(hidden), QString());
            }

    // The differing circle, so the turn is over before the settings are changed.
    m_game->press(2, 3);
    QVERIFY(f.btStart->enabled());
    // Puts back the five circles, four colours and shaded colours that the program started with.
    newGame(1, 5, 4, false);
    QVERIFY2(m_game->script->error().isEmpty(), qPrintable(m_game->script->error()));
}

VELMORA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
