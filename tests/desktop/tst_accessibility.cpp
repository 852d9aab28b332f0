#include "testmain.h"
#include "velmoragame.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <memory>

// What a screen reader is told about the windows: the names of the boxes, which
// have no visible label of their own that Qt could pair them with, and the
// check marks and greyed entries of the menu.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void boxesCarryTheirNames_data();
    void boxesCarryTheirNames();
    void startButtonIsNamedByItsCaption();
    void settingsMenuExposesMarksAndGreyedEntries();
    void marksSetByAHandlerReachTheScreenReader();

private:
    std::unique_ptr<VelmoraGame> m_game;
};

namespace {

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
    QMenu *menu = actionOf(parent)->menu();
    if (!menu)
        qFatal("%s has no menu", parent->name().c_str());
    QAccessibleInterface *menuInterface = accessibleOf(menu);
    const int index = menu->actions().indexOf(actionOf(entry));
    if (index < 0)
        qFatal("%s is not in %s", entry->name().c_str(), parent->name().c_str());
    QAccessibleInterface *child = menuInterface->child(index);
    if (!child || child->text(QAccessible::Name) != QString::fromStdString(entry->caption()))
        qFatal("accessible child %d of %s is not %s", index, parent->name().c_str(), entry->name().c_str());
    return child;
}

} // namespace

void TestAccessibility::initTestCase()
{
    // As with a screen reader attached: Qt sends its accessibility updates only while active.
    QAccessible::setActive(true);
    m_game = std::make_unique<VelmoraGame>();
    m_game->app.mainForm()->show();
}

void TestAccessibility::cleanupTestCase()
{
    m_game.reset();
}

void TestAccessibility::boxesCarryTheirNames_data()
{
    QTest::addColumn<bool>("inHelp");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("readOnly");

    const auto edit = QAccessible::EditableText;
    QTest::newRow("edName1") << false << "edName1" << "Player 1 name" << edit << false;
    QTest::newRow("edName2") << false << "edName2" << "Player 2 name" << edit << false;
    QTest::newRow("edTime1") << false << "edTime1" << "Player 1 time" << edit << true;
    QTest::newRow("edTime2") << false << "edTime2" << "Player 2 time" << edit << true;
    QTest::newRow("edScore1") << false << "edScore1" << "Player 1 score" << edit << true;
    QTest::newRow("edScore2") << false << "edScore2" << "Player 2 score" << edit << true;
    QTest::newRow("Memo1") << false << "Memo1" << "Instructions" << edit << true;
    QTest::newRow("memoHelp") << true << "memoHelp" << "Help text" << edit << true;
}

void TestAccessibility::boxesCarryTheirNames()
{
    QFETCH(bool, inHelp);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, readOnly);

    Form *form = inHelp ? static_cast<Form *>(fHelp) : static_cast<Form *>(fVelmora);
    auto *component = dynamic_cast<Control *>(form->findComponent(control.toStdString()));
    QVERIFY2(component, qPrintable(control + " is not a control of its window"));
    QWidget *widget = widgetOf(component);

    QCOMPARE(widget->accessibleName(), name);
    QAccessibleInterface *interface = accessibleOf(widget);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->role(), role);
    QCOMPARE(bool(interface->state().readOnly), readOnly);
}

void TestAccessibility::startButtonIsNamedByItsCaption()
{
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
    QVERIFY(!entryOf(f.mSettingsPlayers, f.mSettingsPlayers1)->state().checked);
    QVERIFY(entryOf(f.mSettingsPlayers, f.mSettingsPlayers2)->state().checked);
    QVERIFY(!entryOf(f.mSettings, f.mSettingsTScoring)->state().disabled);
    QVERIFY(entryOf(f.mSettings, f.mSettingsHighScores)->state().disabled);

    VelmoraGame::choose(f.mSettingsPlayers1);
    QVERIFY(entryOf(f.mSettingsPlayers, f.mSettingsPlayers1)->state().checked);
    QVERIFY(!entryOf(f.mSettingsPlayers, f.mSettingsPlayers2)->state().checked);
    QVERIFY(entryOf(f.mSettings, f.mSettingsTScoring)->state().disabled);
}

VELMORA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
