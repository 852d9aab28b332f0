#include "testmain.h"
#include "velmoragame.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>

#include <cmath>
#include <memory>

// What has no stored look follows the desktop, also when the desktop changes
// it while the game runs: the menu bar and its menus, the message boxes and
// the help window's Close show what the toolkit gives them (its fonts at the
// screen's density, its colours, its style). What is stored stays: the
// client areas keep their pixel fonts, their light colours and their style
// whatever the desktop gives. ctest runs this at 96 and at 120 dots per inch.
class TestDesktopLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pointFontsFollowTheScreensDensity();
    void menuBarAndMenusTakeTheToolkitsFonts();
    void windowIsSizedFromTheMenuBarsRealHeight();
    void storedFontsKeepTheirPixelHeights();
    void messageBoxesUseTheDesktopsFont_data();
    void messageBoxesUseTheDesktopsFont();
    void helpWindowsButtonUsesTheDesktopsFont();
    // Last: it changes the application's style for good.
    void aDesktopsChangeReachesTheMenusNotTheStoredWindows();

private:
    QMenuBar *menuBar() const { return static_cast<QMainWindow *>(windowOf(fVelmora))->menuBar(); }
    std::unique_ptr<VelmoraGame> m_game;
};

namespace {

// The pixel height a point size has on this screen.
int pixelsOf(const QFont &font)
{
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    return int(std::lround(font.pointSizeF() * dpi / 72.0));
}

QList<QMenu *> allMenus(QMenuBar *bar)
{
    QList<QMenu *> menus;
    QList<QAction *> pending = bar->actions();
    while (!pending.isEmpty())
        if (QMenu *menu = pending.takeFirst()->menu()) {
            menus << menu;
            pending += menu->actions();
        }
    return menus;
}

// A client area as drawn, with the help window's Close, which takes the
// desktop's look, blotted out.
QImage clientPixels(const Form *form)
{
    QImage image = clientAreaOf(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (form == fHelp) {
        QPainter painter(&image);
        painter.fillRect(widgetOf(fHelp->btClose)->geometry(), Qt::magenta);
    }
    return image;
}

} // namespace

void TestDesktopLook::initTestCase()
{
    m_game = std::make_unique<VelmoraGame>();
    fVelmora->show();
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fVelmora)));
    qInfo("screen at %g dpi; toolkit's menu font %s", QGuiApplication::primaryScreen()->logicalDotsPerInchY(),
          qPrintable(QApplication::font("QMenu").toString()));
}

void TestDesktopLook::cleanupTestCase() { m_game.reset(); }

void TestDesktopLook::pointFontsFollowTheScreensDensity()
{
    // The density the desktop asked for, not one forced on the whole program.
    const QByteArray asked = qgetenv("QT_FONT_DPI");
    const qreal expected = asked.isEmpty() ? 96.0 : asked.toDouble();
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), expected);
    const QFont desktop = QApplication::font("QMenu");
    QVERIFY(desktop.pointSizeF() > 0);
    QCOMPARE(QFontInfo(desktop).pixelSize(), pixelsOf(desktop));
}

void TestDesktopLook::menuBarAndMenusTakeTheToolkitsFonts()
{
    // Nothing of the game's own: each has the font the toolkit gives its class.
    QCOMPARE(menuBar()->font(), QApplication::font(menuBar()));
    QCOMPARE(QFontInfo(menuBar()->font()).pixelSize(), pixelsOf(QApplication::font(menuBar())));
    const QList<QMenu *> menus = allMenus(menuBar());
    QCOMPARE(menus.size(), 6);
    for (QMenu *menu : menus)
        QCOMPARE(menu->font(), QApplication::font(menu));
}

void TestDesktopLook::windowIsSizedFromTheMenuBarsRealHeight()
{
    QWidget *window = windowOf(fVelmora);
    QCOMPARE(clientAreaOf(fVelmora)->size(), QSize(1459, 500));
    QCOMPARE(window->height(), 500 + menuBar()->height());
    QCOMPARE(clientAreaOf(fVelmora)->y(), menuBar()->height());
    // The bar holds its text: it grows with the density of its font.
    QVERIFY(menuBar()->height() >= QFontMetrics(menuBar()->font()).height());
}

void TestDesktopLook::storedFontsKeepTheirPixelHeights()
{
    TfVelmora &f = *fVelmora;
    QCOMPARE(QFontInfo(clientAreaOf(&f)->font()).pixelSize(), 17);
    for (Control *control : std::initializer_list<Control *>{f.edName1, f.edTime2, f.edScore1, f.Label1, f.btStart})
        QVERIFY2(QFontInfo(hostOf(control)->font()).pixelSize() == 17, control->name().c_str());
    QCOMPARE(QFontInfo(widgetOf(f.Memo1)->font()).pixelSize(), 15);
    QCOMPARE(widgetOf(f.btStart)->geometry(), QRect(1354, 459, 100, 31));
    QCOMPARE(widgetOf(f.edName1)->geometry(), QRect(1112, 43, 150, 31));
}

void TestDesktopLook::messageBoxesUseTheDesktopsFont_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("About") << "mHelpAbout";
    QTest::newRow("Feature unavailable") << "mSettingsHighScores";
}

void TestDesktopLook::messageBoxesUseTheDesktopsFont()
{
    QFETCH(QString, entry);
    auto *item = dynamic_cast<MenuItem *>(fVelmora->findComponent(entry.toStdString()));
    QVERIFY(item);
    QFont seen;
    bool shown = false;
    dismissNextBox([&](QMessageBox *box) {
        if (!box)
            return;
        shown = true;
        // Its text, the line a player reads.
        const auto labels = box->findChildren<QLabel *>();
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

void TestDesktopLook::helpWindowsButtonUsesTheDesktopsFont()
{
    QWidget *close = widgetOf(fHelp->btClose);
    const QFont desktop = QApplication::font(close);
    QCOMPARE(close->font(), desktop);
    QCOMPARE(QFontInfo(close->font()).pixelSize(), pixelsOf(desktop));
    QCOMPARE(close->geometry(), QRect(974, 504, 94, 31));
}

void TestDesktopLook::aDesktopsChangeReachesTheMenusNotTheStoredWindows()
{
    fHelp->show();
    QVERIFY(QTest::qWaitForWindowExposed(windowOf(fHelp)));
    const QImage mainBefore = clientPixels(fVelmora);
    const QImage helpBefore = clientPixels(fHelp);
    QWidget *close = widgetOf(fHelp->btClose);
    const QColor closeBefore = close->palette().color(QPalette::Button);

    // What a platform theme does when the desktop turns dark and takes other
    // fonts: a palette and fonts for the application and for the classes of
    // its controls, and another style.
    QPalette dark(QColor(40, 44, 52), QColor(30, 30, 36));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    QFont serif(QStringLiteral("Serif"), 14);
    serif.setBold(true);
    serif.setItalic(true);
    QApplication::setFont(serif);
    for (const char *className : {"QMenu", "QMenuBar", "QPushButton", "QLineEdit", "QLabel", "QTextEdit"})
        QApplication::setFont(serif, className);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QCoreApplication::processEvents();

    QCOMPARE(clientPixels(fVelmora), mainBefore);
    QCOMPARE(clientPixels(fHelp), helpBefore);
    QCOMPARE(QFontInfo(clientAreaOf(fVelmora)->font()).pixelSize(), 17);
    // What has no stored look went with the desktop.
    QCOMPARE(menuBar()->font(), QApplication::font(menuBar()));
    QVERIFY(menuBar()->font().italic());
    for (QMenu *menu : allMenus(menuBar())) {
        QVERIFY(menu->font().italic());
        QCOMPARE(menu->palette().color(QPalette::Window), dark.color(QPalette::Window));
    }
    QCOMPARE(menuBar()->palette().color(QPalette::Window), dark.color(QPalette::Window));
    QVERIFY(close->font().italic());
    QCOMPARE(close->palette().color(QPalette::Button), dark.color(QPalette::Button));
    QVERIFY(close->palette().color(QPalette::Button) != closeBefore);
    QCOMPARE(close->style(), QApplication::style());
}

VELMORA_TEST_MAIN(TestDesktopLook)
#include "tst_desktoplook.moc"
