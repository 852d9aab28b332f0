// What start-up leaves out: Qt's work that the game never uses is not done,
// and what is put off still looks the same once it is needed.
#include "testmain.h"
#include "velmoragame.h"

#include <QFile>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>

namespace {

QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            found << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    found.removeDuplicates();
    return found;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // First: a later case may decode an image and load the plugins for good.
    void noImageFormatPluginIsLoadedUpToTheFirstFrame();
    void menuBarArrowIsTheDesktopStylesOwn();
};

void TestStartup::noImageFormatPluginIsLoadedUpToTheFirstFrame()
{
    VelmoraGame game;
    QVERIFY(game.showMain());
    QTest::qWait(50);
    QCOMPARE(loadedImagePlugins(), QStringList());
}

void TestStartup::menuBarArrowIsTheDesktopStylesOwn()
{
    VelmoraGame game;
    auto *style = dynamic_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QStyle *desktop = style->baseStyle();
    QVERIFY(desktop);
    QToolButton *arrow = windowOf(fVelmora)->findChild<QMenuBar *>()->findChild<QToolButton *>();
    QVERIFY(arrow);
    const QIcon own = desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    for (int side : {8, 16, 32}) {
        const QSize size(side, side);
        QCOMPARE(arrow->icon().actualSize(size), own.actualSize(size));
        QCOMPARE(arrow->icon().pixmap(size).toImage(), own.pixmap(size).toImage());
    }
    // A window too narrow for its menus shows the arrow, drawn as the style draws it.
    QWidget *window = windowOf(fVelmora);
    QVERIFY(game.showMain());
    window->resize(90, window->height());
    QTRY_VERIFY(arrow->isVisible());
    QToolButton plain;
    plain.setIcon(own);
    plain.setIconSize(arrow->iconSize());
    plain.setAutoRaise(arrow->autoRaise());
    plain.setStyle(desktop);
    plain.resize(arrow->size());
    QToolButton deferred;
    deferred.setIcon(arrow->icon());
    deferred.setIconSize(arrow->iconSize());
    deferred.setAutoRaise(arrow->autoRaise());
    deferred.setStyle(desktop);
    deferred.resize(arrow->size());
    QCOMPARE(deferred.grab().toImage(), plain.grab().toImage());
}

VELMORA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
