/*
 * Checks live widgets of one running game against two yardsticks: the fonts Qt reports for menus,
 * message boxes and buttons, and pixel heights worked out from point size and screen density. The
 * game is built and its main window exposed once before the first test, and released after the
 * last, so the tests share its state. They reach the windows through fVelmora and fHelp and
 * compare both the requested font and, through QFontInfo, the size really used. Sizes given as
 * plain numbers must hold at any density.
 */
#include "testmain.h"
#include "velmoragame.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <memory>

// What has no stored size follows the desktop: the menu bar and its menus share
// the desktop's menu font at the screen's density, the message boxes and the
// help window's button take the desktop's font. What is stored stays in pixels.
// ctest runs this at 96 and at 120 dots per inch.
class TestDesktopFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pointFontsFollowTheScreensDensity();
    void menuBarAndMenusShareTheDesktopsMenuFont();
    void windowIsSizedFromTheMenuBarsRealHeight();
    void storedFontsKeepTheirPixelHeights();
    void messageBoxesUseTheDesktopsFont_data();
    void messageBoxesUseTheDesktopsFont();
    void helpWindowsButtonUsesTheDesktopsFont();

private:
    // The cast relies on the main form's window being a QMainWindow.
    QMenuBar *menuBar() const { return static_cast<QMainWindow *>(windowOf(fVelmora))->menuBar(); }
    std::unique_ptr<VelmoraGame> m_game;
};

namespace {

// The pixel height a point size has on this screen.
int pixelsOf(const QFont &font)
{
    // A point is 1/72 inch, so 9 points give 12 pixels at 96 dpi and 15 at 120. A font set in
    // pixels has a point size of -1 and gives no usable result here.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    return int(std::lround(font.pointSizeF() * dpi / 72.0));
}

} // namespace

void TestDesktopFonts::initTestCase()
{
    m_game = std::make_unique<VelmoraGame>();
    fVelmora->show();
    // If this fails, Qt Test skips the test functions, which all need the window.
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fVelmora)));
    qInfo("screen at %g dpi; desktop menu font %s", QGuiApplication::primaryScreen()->logicalDotsPerInchY(),
          qPrintable(QApplication::font("QMenu").toString()));
}

void TestDesktopFonts::cleanupTestCase() { m_game.reset(); }

void TestDesktopFonts::pointFontsFollowTheScreensDensity()
{
    // The density the desktop asked for, not one forced on the whole program.
    const QByteArray asked = qgetenv("QT_FONT_DPI");
    // Unset means 96; a value of "120" gives 120.0.
    const qreal expected = asked.isEmpty() ? 96.0 : asked.toDouble();
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), expected);
    const QFont desktop = QApplication::font("QMenu");
    // Rules out a font set in pixels, for which pixelsOf has no meaning.
    QVERIFY(desktop.pointSizeF() > 0);
    QCOMPARE(QFontInfo(desktop).pixelSize(), pixelsOf(desktop));
}

void TestDesktopFonts::menuBarAndMenusShareTheDesktopsMenuFont()
{
    const QFont desktop = QApplication::font("QMenu");
    QCOMPARE(menuBar()->font(), desktop);
    QCOMPARE(QFontInfo(menuBar()->font()).pixelSize(), pixelsOf(desktop));
    int menus = 0;
    // A queue instead of recursion: each menu found adds its own entries, so nested submenus are
    // checked too. Plain items and separators have no menu and are passed over.
    QList<QAction *> pending = menuBar()->actions();
    while (!pending.isEmpty()) {
        QMenu *menu = pending.takeFirst()->menu();
        if (!menu)
            continue;
        ++menus;
        QCOMPARE(menu->font(), desktop);
        QCOMPARE(QFontInfo(menu->font()).pixelSize(), QFontInfo(menuBar()->font()).pixelSize());
        pending += menu->actions();
    }
    // Without the count, an empty menu bar would pass the loop unchecked.
    QCOMPARE(menus, 6);
}

void TestDesktopFonts::windowIsSizedFromTheMenuBarsRealHeight()
{
    QWidget *window = windowOf(fVelmora);
    // The client area is the same at every density; only the bar varies. A bar of 22 pixels makes
    // the window 522 high and starts the client area at y = 22.
    QCOMPARE(clientAreaOf(fVelmora)->size(), QSize(1459, 500));
    QCOMPARE(window->height(), 500 + menuBar()->height());
    QCOMPARE(clientAreaOf(fVelmora)->y(), menuBar()->height());
    // The bar holds its text: it grows with the density of its font.
    QVERIFY(menuBar()->height() >= QFontMetrics(menuBar()->font()).height());
}

void TestDesktopFonts::storedFontsKeepTheirPixelHeights()
{
    TfVelmora &f = *fVelmora;
    QCOMPARE(QFontInfo(windowOf(&f)->font()).pixelSize(), 17);
    // On failure the message names the control at fault.
    for (Control *control : std::initializer_list<Control *>{f.edName1, f.edTime2, f.edScore1, f.Label1, f.btStart})
        QVERIFY2(QFontInfo(hostOf(control)->font()).pixelSize() == 17, control->name().c_str());
    QCOMPARE(QFontInfo(widgetOf(f.Memo1)->font()).pixelSize(), 15);
    QCOMPARE(widgetOf(f.btStart)->geometry(), QRect(1354, 459, 100, 31));
    QCOMPARE(widgetOf(f.edName1)->geometry(), QRect(1112, 43, 150, 31));
}

void TestDesktopFonts::messageBoxesUseTheDesktopsFont_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("About") << "mHelpAbout";
    QTest::newRow("Feature unavailable") << "mSettingsHighScores";
}

void TestDesktopFonts::messageBoxesUseTheDesktopsFont()
{
    QFETCH(QString, entry);
    // Null when the name is unknown or belongs to something other than a MenuItem; the check below
    // stops the test before it is used.
    auto *item = dynamic_cast<MenuItem *>(fVelmora->findComponent(entry.toStdString()));
    QVERIFY(item);
    QFont seen;
    bool shown = false;
    // Set up before the item is chosen, since the box appears during that call. The lambda only
    // records, because a failing QVERIFY inside it would leave just the lambda.
    dismissNextBox([&](QMessageBox *box) {
        if (!box)
            return;
        shown = true;
        // Its text, the line a player reads.
        const auto labels = box->findChildren<QLabel *>();
        // Labels without text, such as one holding only an icon, are skipped.
        for (QLabel *label : labels)
            if (!label->text().isEmpty())
                seen = label->font();
    });
    VelmoraGame::choose(item);
    QVERIFY(shown);
    const QFont desktop = QApplication::font("QMessageBox");
    QCOMPARE(seen.pointSizeF(), desktop.pointSizeF());
    QCOMPARE(seen.family(), desktop.family());
    QCOMPARE(QFontInfo(seen).pixelSize(), pixelsOf(desktop));
}

void TestDesktopFonts::helpWindowsButtonUsesTheDesktopsFont()
{
    QWidget *close = widgetOf(fHelp->btClose);
    // Asking with the widget itself gives the font Qt holds for its class, which may differ from
    // the general one.
    const QFont desktop = QApplication::font(close);
    QCOMPARE(close->font().pointSizeF(), desktop.pointSizeF());
    QCOMPARE(QFontInfo(close->font()).pixelSize(), pixelsOf(desktop));
    QCOMPARE(close->geometry(), QRect(974, 504, 94, 31));
}

VELMORA_TEST_MAIN(TestDesktopFonts)
#include "tst_desktopfonts.moc"
