#include "game/palette.h"
#include "testmain.h"
#include "ui/storedlook.h"
#include "velmoragame.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include <cmath>

// How the controls look to the player: outlines, fills, alignment, colours,
// fonts, and that a change reaches the screen without anyone asking for a repaint.

namespace {

// The game's 0x00BBGGRR, red in the low byte, converted here on its own rather than by the layer's code.
QColor toColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Each channel is compared on its own, limit included: with a tolerance of 12, a red of 255
// matches 243 but not 242.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

bool dark(QColor c) { return c.red() <= 0x20 && c.green() <= 0x20 && c.blue() <= 0x20; }

QString at(QPoint p, QColor c) { return QString("(%1, %2) is %3").arg(p.x()).arg(p.y()).arg(c.name()); }

// A disc inscribed in the circle's square, filled with its colour, outlined in
// black one pixel wide; the corners of the square show what lies beneath.
QString circleFaults(const QImage &image, QRect square, QColor fill, QColor beneath)
{
    // The outline is one pixel wide, so its middle runs half a pixel inside the square. A square
    // 96 wide gives a radius of 47.5 around a centre 48 from the left edge.
    const double radius = (square.width() - 1) / 2.0;
    const QPointF centre(square.left() + square.width() / 2.0, square.top() + square.height() / 2.0);
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            // Adding 0.5 measures from the middle of the pixel. At radius 47.5, pixels nearer than
            // 46 must be pure fill and those farther than 49 must show what lies beneath; the ring
            // between is skipped, since it holds the outline and its blended edges.
            const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const QColor seen = image.pixelColor(x, y);
            if (d < radius - 1.5 && seen != fill)
                return "inside the disc " + at(QPoint(x, y), seen) + ", not the fill " + fill.name();
            if (d > radius + 1.5 && seen != beneath)
                return "outside the disc " + at(QPoint(x, y), seen) + ", not " + beneath.name();
        }
    const int midX = square.left() + square.width() / 2, midY = square.top() + square.height() / 2;
    // At the four ends of the disc: the outline on the square's edge, the fill one pixel in.
    const QPoint edges[] = {
        {midX, square.top()}, {midX, square.bottom()}, {square.left(), midY}, {square.right(), midY}};
    const QPoint inward[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    // The ring skipped above is checked here at four points. In a square 96 wide, the pixel just
    // below the top edge lies about 46.5 from the centre, outside the 46 limit, so an outline two
    // pixels wide could pass the loop above and is caught only here.
    for (int i = 0; i < 4; ++i) {
        const QColor outline = image.pixelColor(edges[i]);
        if (!dark(outline))
            return "the outline " + at(edges[i], outline) + ", not black";
        const QPoint in = edges[i] + inward[i];
        if (!near(image.pixelColor(in), fill, 12))
            return "one pixel inside the outline " + at(in, image.pixelColor(in))
                   + ": the outline is wider than 1 pixel";
    }
    return QString();
}

// A rectangle outlined in black one pixel wide, filled inside.
QString frameFaults(const QImage &image, QRect bounds, QColor fill, int margin)
{
    // One counter walks all four sides, top and bottom by column, left and right by row, so the
    // bounds must be square; the rows that reach this are 490 by 490.
    for (int i = 0; i < bounds.width(); ++i) {
        const QPoint border[] = {{bounds.left() + i, bounds.top()},
                                 {bounds.left() + i, bounds.bottom()},
                                 {bounds.left(), bounds.top() + i},
                                 {bounds.right(), bounds.top() + i}};
        const QPoint inward[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (int side = 0; side < 4; ++side) {
            if (image.pixelColor(border[side]) != QColor(Qt::black))
                return "the outline " + at(border[side], image.pixelColor(border[side])) + ", not black";
            // At the two ends of a side, stepping inwards would run along the neighbouring side's
            // outline, which is black and not fill, so the corners are checked for the outline
            // only.
            if (i < 1 || i >= bounds.width() - 1)
                continue;
            // Between the outline and the grid, the fill.
            for (int depth = 1; depth < margin; ++depth) {
                const QPoint in = border[side] + inward[side] * depth;
                if (image.pixelColor(in) != fill)
                    return "inside the frame " + at(in, image.pixelColor(in)) + ", not the fill " + fill.name();
            }
        }
    }
    return QString();
}

QImage screenOf(const Form *form)
{
    QWidget *window = windowOf(form);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    // The client area need not begin at the window's corner, for instance below a menu bar, so its
    // offset is mapped and not assumed to be zero.
    const QPoint client = clientAreaOf(form)->mapTo(window, QPoint(0, 0));
    return shot.copy(QRect(client, clientAreaOf(form)->size()));
}

// Columns that carry the text's ink, as [first, last]; empty when there is none.
std::pair<int, int> inkColumns(const QImage &image, QColor base)
{
    // Both stay -1 when no pixel stands out, and that is how the caller recognises a box without
    // visible text. The loops leave out 3 columns and 4 rows at each border, so that the box's own
    // frame is not taken for ink.
    int first = -1, last = -1;
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (!near(image.pixelColor(x, y), base, 60)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void circlesAreOutlinedDiscsInscribedInTheirSquares_data();
    void circlesAreOutlinedDiscsInscribedInTheirSquares();
    void framesHaveAOnePixelBlackOutline_data();
    void framesHaveAOnePixelBlackOutline();
    void editBoxesAlignAndColourTheirText_data();
    void editBoxesAlignAndColourTheirText();
    void disabledLabelsAreGreyed();
    void instructionsStandOnCream();
    void fontsOfEveryControl_data();
    void fontsOfEveryControl();
    void colourChangesReachTheScreenWithoutAnExplicitRepaint();
    void storedWindowsShowQtsOwnLightPaletteAndStyle();

private:
    VelmoraGame &game() { return m_fixture.game(); }
    GameFixture m_fixture;
};

void TestAppearance::circlesAreOutlinedDiscsInscribedInTheirSquares_data()
{
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("family");
    // A family of -1 leaves the brushes alone and tests the colours the game starts with; 0 or
    // more picks a row of CircleColors.
    QTest::newRow("5 x 5, red as laid out") << 5 << -1;
    QTest::newRow("5 x 5, blues") << 5 << 2;
    QTest::newRow("4 x 4, red as laid out") << 4 << -1;
    QTest::newRow("4 x 4, easy colours") << 4 << 0;
}

void TestAppearance::circlesAreOutlinedDiscsInscribedInTheirSquares()
{
    QFETCH(int, circles);
    QFETCH(int, family);
    TfVelmora &f = game().f();
    // The grid size takes effect only with New, so the setting and the command are chosen in that
    // order.
    if (circles == 4) {
        VelmoraGame::choose(f.mSettingsCircles4);
        VelmoraGame::choose(f.mGameNew);
    }
    if (family >= 0)
        for (int r = 1; r <= circles; ++r)
            for (int c = 1; c <= circles; ++c) {
                // The index stays within 1 to 6, and entry 0 is not used. At row 2, column 3 the
                // left circle gets 1 + 5 = 6 and the right one 1 + 6 % 6 = 1, so the two grids
                // follow different patterns.
                game().left(r, c)->setBrushColor(CircleColors[family][1 + (r + c) % 6]);
                game().right(r, c)->setBrushColor(CircleColors[family][1 + (r * c) % 6]);
            }
    QVERIFY(game().showMain());
    const QImage image = clientAreaOf(fVelmora)->grab().toImage();
    for (int r = 1; r <= circles; ++r)
        for (int c = 1; c <= circles; ++c)
            for (Shape *circle : {game().left(r, c), game().right(r, c)}) {
                // The grid is 480 pixels across at either size: 96 for each of five circles, 120
                // for each of four. White is expected beneath because the circles stand on the
                // filled frame.
                QCOMPARE(circle->width(), 480 / circles);
                const QString fault = circleFaults(image, boundsOf(circle), toColor(circle->brushColor()), Qt::white);
                QVERIFY2(fault.isEmpty(), qPrintable(QString::fromStdString(circle->name()) + ": " + fault));
            }
}

void TestAppearance::framesHaveAOnePixelBlackOutline_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("Shape1, left") << "Shape1" << QRect(5, 5, 490, 490);
    QTest::newRow("Shape2, right") << "Shape2" << QRect(555, 5, 490, 490);
}

void TestAppearance::framesHaveAOnePixelBlackOutline()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    auto *frame = dynamic_cast<Shape *>(fVelmora->findComponent(name.toStdString()));
    QVERIFY(frame);
    QCOMPARE(boundsOf(frame), bounds);
    QVERIFY(game().showMain());
    const QImage image = clientAreaOf(fVelmora)->grab().toImage();
    // The grid starts 5 pixels inside the frame: four pixels of white fill show.
    const QString fault = frameFaults(image, bounds, Qt::white, 5);
    QVERIFY2(fault.isEmpty(), qPrintable(name + ": " + fault));
    // Outside the outline, the window's own background.
    const QColor window = clientAreaOf(fVelmora)->palette().color(QPalette::Window);
    QCOMPARE(image.pixelColor(bounds.left() - 1, 250), window);
    QCOMPARE(image.pixelColor(bounds.right() + 1, 250), window);
}

void TestAppearance::editBoxesAlignAndColourTheirText_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("lime");
    QTest::newRow("one player, start-up") << 1 << 0 << "edName1";
    QTest::newRow("one player, a turn") << 1 << 1 << "edName1";
    QTest::newRow("two players, after New") << 2 << 0 << "edName1";
    // The highlight is expected to outlast the press that ends a turn: with two turns begun and
    // ended, player 2's box is still lime, and only the start of the third turn brings it back to
    // player 1.
    QTest::newRow("two players, player 2's turn") << 2 << 2 << "edName2";
    QTest::newRow("two players, player 1's turn again") << 2 << 3 << "edName1";
}

void TestAppearance::editBoxesAlignAndColourTheirText()
{
    QFETCH(int, players);
    QFETCH(int, turns);
    QFETCH(QString, lime);
    TfVelmora &f = game().f();
    if (players == 2) {
        VelmoraGame::choose(f.mSettingsPlayers2);
        VelmoraGame::choose(f.mGameNew);
    }
    for (int turn = 0; turn < turns; ++turn) {
        game().scriptTurn(5, 4, 0, 1, 1);
        f.btStartClick(f.btStart);
        game().tick(12);
        game().press(1, 1);
    }
    QVERIFY(game().showMain());
    struct Box {
        Edit *edit;
        bool right;
    };
    const Box boxes[] = {{f.edName1, false}, {f.edName2, false}, {f.edTime1, true},
                         {f.edTime2, true},  {f.edScore1, true}, {f.edScore2, true}};
    for (const Box &box : boxes) {
        const QString name = QString::fromStdString(box.edit->name());
        QLineEdit *line = lineEditOf(box.edit);
        QCOMPARE(line->alignment() & Qt::AlignHorizontal_Mask, box.right ? Qt::AlignRight : Qt::AlignLeft);
        QCOMPARE(shownBackground(box.edit), name == lime ? QString("lime") : QString("default"));
        if (line->text().isEmpty())
            continue;
        // Far from the text: the right-aligned boxes' left end, the names' right end.
        const QImage image = line->grab().toImage();
        // The background is read from the widget's own picture, at the end where no text should
        // be, so ink is found on a lime box as well as on a default one.
        const QColor base = image.pixelColor(box.right ? 3 : line->width() - 4, line->height() / 2);
        const auto [first, last] = inkColumns(image, base);
        QVERIFY2(first >= 0, qPrintable(name + " shows no text"));
        const int leftGap = first, rightGap = line->width() - 1 - last;
        QVERIFY2(box.right ? rightGap < leftGap : leftGap < rightGap,
                 qPrintable(QString("%1 \"%2\": text from %3 to %4 of %5")
                                .arg(name, line->text())
                                .arg(first)
                                .arg(last)
                                .arg(line->width())));
    }
}

void TestAppearance::disabledLabelsAreGreyed()
{
    TfVelmora &f = game().f();
    QVERIFY(game().showMain());
    // value() is the largest of the three channels, so the result is the brightness of the darkest
    // pixel, 0 for black. A greyed text therefore gives a higher number than an enabled one.
    auto darkest = [](Label *label) {
        const QImage image = grabOf(label);
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, image.pixelColor(x, y).value());
        return least;
    };
    // One player: the second column's labels are disabled and drawn lighter.
    QVERIFY(darkest(f.laTime2) > darkest(f.Label1) + 40);
    QVERIFY(darkest(f.laScore2) > darkest(f.Label3) + 40);
    VelmoraGame::choose(f.mSettingsPlayers2);
    VelmoraGame::choose(f.mGameNew);
    QCOMPARE(darkest(f.laTime2), darkest(f.Label1));
    QCOMPARE(darkest(f.laScore2), darkest(f.Label3));
}

void TestAppearance::instructionsStandOnCream()
{
    QVERIFY(game().showMain());
    QWidget *memo = widgetOf(game().f().Memo1);
    const QImage image = memo->grab().toImage();
    // Below the end of the short last line.
    QCOMPARE(image.pixelColor(memo->width() - 4, memo->height() - 4), QColor(255, 251, 240));
    QCOMPARE(image.pixelColor(memo->width() - 4, memo->height() / 2), QColor(255, 251, 240));
}

void TestAppearance::fontsOfEveryControl_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    const QString system = QApplication::font().family();
    const QString fixed = QFontDatabase::hasFamily("Consolas")
                              ? QString("Consolas")
                              : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const int toolkit = QFontInfo(QApplication::font()).pixelSize();
    // "client" stands for the window's client area, "window" for the window
    // itself: the main window's stored font is its client area's, while the
    // window and its menu bar above it take the toolkit's.
    QTest::newRow("main window's client area") << false << "client" << system << 17;
    QTest::newRow("main window") << false << "window" << system << toolkit;
    for (const char *name : {"edName1", "edName2", "Label1", "edTime1", "laTime2", "edTime2", "Label3", "edScore1",
                             "laScore2", "edScore2", "btStart"})
        QTest::newRow(name) << false << name << system << 17;
    QTest::newRow("Memo1") << false << "Memo1" << system << 15;
    // The help window sets no font of its own: it and its button have the toolkit's.
    QTest::newRow("help window") << true << "window" << system << toolkit;
    QTest::newRow("memoHelp") << true << "memoHelp" << fixed << 15;
    QTest::newRow("btClose") << true << "btClose" << system << toolkit;
}

void TestAppearance::fontsOfEveryControl()
{
    QFETCH(bool, help);
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    const Form *form = help ? static_cast<Form *>(fHelp) : static_cast<Form *>(fVelmora);
    QWidget *widget = nullptr;
    if (name == "window") {
        widget = windowOf(form);
    } else if (name == "client") {
        widget = clientAreaOf(form);
    } else {
        auto *control = dynamic_cast<Control *>(form->findComponent(name.toStdString()));
        QVERIFY(control);
        widget = hostOf(control);
    }
    const QFont font = widget->font();
    QCOMPARE(font.family(), face);
    QCOMPARE(QFontInfo(font).pixelSize(), pixels);
    // The help text is laid out in columns: every glyph as wide as the next
    // (fontconfig does not flag every monospace face as fixed-pitch).
    if (name == "memoHelp") {
        const QFontMetrics metrics(font);
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')));
    }
    if (name == "window" || name == "btClose")
        QCOMPARE(font, QApplication::font());
}

// A grab renders afresh and would hide a missing repaint; the screen's copy
// of the window is what the player looks at, and it changes only when the
// layer asks for an update.
void TestAppearance::colourChangesReachTheScreenWithoutAnExplicitRepaint()
{
    TfVelmora &f = game().f();
    VelmoraGame::choose(f.mSettingsPlayers2);
    VelmoraGame::choose(f.mGameNew);
    QVERIFY(game().showMain());
    // The first paint must be done before the copy. The red centre below then proves that the copy
    // shows the game at all, before a change is judged.
    QCoreApplication::processEvents();
    const QImage before = screenOf(fVelmora);
    QCOMPARE(before.pixelColor(boundsOf(game().right(3, 3)).center()), QColor(255, 0, 0));

    // QVERIFY2 returns from the lambda only, so a failed stage is recorded and the later stages
    // still run. Events are processed first to let a pending update be painted; no repaint is
    // asked for here.
    auto verifyScreen = [&](const char *when) {
        QCoreApplication::processEvents();
        const QImage shown = screenOf(fVelmora);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                for (Shape *circle : {game().left(r, c), game().right(r, c)}) {
                    const QColor seen = shown.pixelColor(boundsOf(circle).center());
                    QVERIFY2(seen == toColor(circle->brushColor()),
                             qPrintable(QString("%1: %2 shows %3 on the screen, its brush is %4")
                                            .arg(when)
                                            .arg(QString::fromStdString(circle->name()), seen.name(),
                                                 toColor(circle->brushColor()).name())));
                }
        for (Edit *name : {f.edName1, f.edName2}) {
            const QRect box = boundsOf(name);
            const QColor seen = shown.pixelColor(box.right() - 4, box.center().y());
            const bool highlighted = name->color() == clLime;
            // Two truths are compared, so the check fails when lime is missing from the
            // highlighted box and also when it lingers on the other one.
            QVERIFY2((seen == QColor(0, 255, 0)) == highlighted,
                     qPrintable(
                         QString("%1: %2 shows %3").arg(when).arg(QString::fromStdString(name->name()), seen.name())));
        }
    };
    game().scriptTurn(5, 4, 1, 2, 3);
    f.btStartClick(f.btStart);
    verifyScreen("player 1's turn start");
    game().press(2, 3);
    game().scriptTurn(5, 4, 2, 4, 5);
    f.btStartClick(f.btStart);
    verifyScreen("player 2's turn start");
    // One circle alone, the smallest change there is.
    game().right(1, 1)->setBrushColor(0x00FFFF);
    // The brush value 0x00FFFF has red 255 in its low byte, then green 255 and blue 0, so the
    // screen must show yellow.
    verifyScreen("one circle recoloured");
    VelmoraGame::choose(f.mGameNew);
    verifyScreen("New");
}

// What the stored windows leave to the system is a plain session's look, on
// every Qt release: this process runs with no desktop's theme, so the
// application's palette is Qt's own light one.
void TestAppearance::storedWindowsShowQtsOwnLightPaletteAndStyle()
{
    const QPalette stored = storedPalette();
    const QPalette plain = QApplication::palette();
    for (const Form *form : {static_cast<const Form *>(fVelmora), static_cast<const Form *>(fHelp)}) {
        const QPalette shown = clientAreaOf(form)->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = QPalette::ColorRole(role);
                if (r == QPalette::NoRole)
                    continue;
                const QByteArray where = QByteArray::number(group) + "/" + QByteArray::number(role);
                QVERIFY2(stored.color(group, r) == plain.color(group, r), where.constData());
                QVERIFY2(shown.color(group, r) == stored.color(group, r), where.constData());
            }
    }
    // Fusion, a plain session's style, draws every control of the client areas
    // (Start/Next through the proxy that draws its focus frame).
    const auto isFusion = [](const QWidget *widget) {
        const QStyle *style = widget->style();
        if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
            style = proxy->baseStyle();
        return style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    };
    TfVelmora &f = game().f();
    for (Control *control : std::initializer_list<Control *>{f.edName1, f.edScore2, f.Memo1, f.btStart, f.Label1})
        QVERIFY2(isFusion(hostOf(control)), control->name().c_str());
    QVERIFY(isFusion(textEditOf(fHelp->memoHelp)->verticalScrollBar()));
}

// The class is declared with Q_OBJECT in this .cpp file, so the moc output has to be included
// below it; without that line the class has no meta-object code and the program does not link.
VELMORA_TEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
