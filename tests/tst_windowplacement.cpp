#include "testmain.h"
#include "velmoragame.h"

#include <QWindow>

namespace {

QWidget *topLevelTitled(const QString &title)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowTitle() == title && window->inherits("QMainWindow"))
            return window;
    return nullptr;
}

} // namespace

// Where the window system places windows itself (Wayland, and the offscreen
// platform the tests run on), the help window and the message boxes float over
// the game as its transients; on X11 every window keeps its stored place.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void helpWindowStandsOverTheGame()
    {
        VelmoraGame game;
        QWidget *main = topLevelTitled("Velmora");
        QWidget *help = topLevelTitled("Velmora Help");
        QVERIFY(main && help);
        main->show();
        game.f().mHelpHelpClick(nullptr);
        QVERIFY(help->isVisible());
        QVERIFY(help->windowHandle());
        QCOMPARE(help->windowHandle()->transientParent(), main->windowHandle());
        // Its stored place and size are still asked for.
        QCOMPARE(help->geometry().size(), QSize(1076, 541));
        QCOMPARE(help->pos(), QPoint(249, 143));
        game.f().mHelpHelpClick(nullptr);
        QVERIFY(!help->isVisible());
    }

    void messageBoxStandsOverTheGame()
    {
        VelmoraGame game;
        QWidget *main = topLevelTitled("Velmora");
        main->show();
        QWindow *parent = nullptr;
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            title = box->windowTitle();
            parent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            box->close();
        });
        game.f().mHelpAboutClick(nullptr);
        QCOMPARE(title, QString("About \"Velmora\""));
        QCOMPARE(parent, main->windowHandle());
    }
};

VELMORA_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
