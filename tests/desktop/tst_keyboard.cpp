#include "testmain.h"
#include "velmoragame.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include <memory>

// The turn loop from the keyboard: the focus on Start/Next, coming back after
// each find, Space and Enter pressing it, a frame that shows it, and menus that
// give the keyboard back when closed.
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

private:
    QPushButton *button() const { return static_cast<QPushButton *>(widgetOf(m_game->f().btStart)); }
    QWindow *windowHandle() const { return windowOf(&m_game->f())->windowHandle(); }
    // The scripted board of the next turn: 5 x 5, 4 colours, the differing circle at 2, 3.
    void scriptTurn() const { m_game->scriptTurn(5, 4, 0, 2, 3); }
    void key(Qt::Key k) const { QTest::keyClick(windowHandle(), k); }

    std::unique_ptr<VelmoraGame> m_game;
};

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
    QVERIFY(title);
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

VELMORA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
