// The main window as the player sees it, against a picture the test draws
// itself from the window's stored description: plain Qt widgets for the boxes,
// the memo and the button, and a painter of its own for the frames and the
// discs. Whatever the layer does to draw faster must not change a pixel.
#include "game/palette.h"
#include "testmain.h"
#include "ui/formdescription.h"
#include "ui/qtcolor.h"
#include "velmoragame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>

#include <map>
#include <set>
#include <string>

namespace {

// A frame, or a disc drawn antialiased on a transparent square and then laid
// over what is beneath, as the game promises to draw its circles.
class ReferenceShape final : public QWidget
{
public:
    ReferenceShape(bool circle, TColor color, QWidget *parent) : QWidget(parent), m_circle(circle), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!m_circle) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(toQColor(m_color));
            painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
            return;
        }
        QImage disc(size(), QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        QPainter discPainter(&disc);
        discPainter.setRenderHint(QPainter::Antialiasing);
        discPainter.setPen(QPen(Qt::black, 1));
        discPainter.setBrush(toQColor(m_color));
        discPainter.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
        discPainter.end();
        painter.drawImage(0, 0, disc);
    }

private:
    bool m_circle;
    TColor m_color;
};

// What the window should show: the circles' colours by name, and the state of
// the boxes and the button that start-up or a turn start leaves.
struct Scene {
    std::map<std::string, TColor> brushes;
    std::set<std::string> hidden;
    QString startCaption = QStringLiteral("Start");
    bool startEnabled = true;
};

QFont pixelFont(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

QImage drawReference(const Scene &scene)
{
    const FormDescription &description = fVelmoraDescription();
    QWidget client;
    client.setFont(pixelFont(description.font.pixelHeight));
    client.resize(description.clientWidth, description.clientHeight);
    // One player: the second column is empty and disabled.
    const std::map<std::string, QString> texts = {{"edName2", ""}, {"edTime2", ""}, {"edScore2", ""}};
    auto disabled = [](const std::string &name) {
        return name == "edName2" || name == "edTime2" || name == "edScore2" || name == "laTime2" || name == "laScore2";
    };
    for (const ControlDescription &control : description.controls) {
        const std::string name = control.name;
        const QRect bounds(control.left, control.top, control.width, control.height);
        QWidget *widget = nullptr;
        switch (control.kind) {
        case ControlKind::Rectangle:
        case ControlKind::Circle: {
            const auto found = scene.brushes.find(name);
            widget = new ReferenceShape(control.kind == ControlKind::Circle,
                                        found == scene.brushes.end() ? control.color : found->second, &client);
            break;
        }
        case ControlKind::Edit: {
            const auto text = texts.find(name);
            auto *edit = new QLineEdit(text == texts.end() ? QString::fromUtf8(control.text) : text->second, &client);
            edit->setReadOnly(control.flags & cfReadOnly);
            edit->setAlignment(((control.flags & cfRightAlign) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (name == "edName1") {
                QPalette palette;
                palette.setColor(QPalette::Base, toQColor(clLime));
                edit->setPalette(palette);
            }
            widget = edit;
            break;
        }
        case ControlKind::Label: widget = new QLabel(QString::fromUtf8(control.text), &client); break;
        case ControlKind::Memo: {
            // Qt's own text box, set up as a memo of four fixed-height lines.
            auto *memo = new QTextEdit(&client);
            memo->setFont(pixelFont(control.font.pixelHeight));
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->document()->setDocumentMargin(1);
            memo->setPlainText(QString::fromUtf8(control.text));
            QTextCursor all(memo->document());
            all.select(QTextCursor::Document);
            QTextBlockFormat spacing;
            spacing.setLineHeight(control.font.pixelHeight + 2, QTextBlockFormat::FixedHeight);
            all.mergeBlockFormat(spacing);
            memo->setReadOnly(true);
            QPalette palette;
            palette.setColor(QPalette::Base, toQColor(control.color));
            memo->setPalette(palette);
            widget = memo;
            break;
        }
        case ControlKind::Button: {
            auto *button = new QPushButton(scene.startCaption, &client);
            button->setAutoDefault(false);
            button->setEnabled(scene.startEnabled);
            widget = button;
            break;
        }
        }
        if (control.kind == ControlKind::Label) {
            widget->move(bounds.topLeft());
            widget->adjustSize();
        } else {
            widget->setGeometry(bounds);
        }
        if (disabled(name))
            widget->setEnabled(false);
        if (scene.hidden.count(name))
            widget->hide();
    }
    return client.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString circleName(int grid, int r, int c)
{
    return QString("shCircle%1%2").arg(grid).arg(5 * (r - 1) + c, 2, 10, QChar('0'));
}

// Where two pictures differ, in a line a failure can show.
QString firstDifference(const QImage &seen, const QImage &expected)
{
    if (seen.size() != expected.size())
        return QString("size %1x%2, expected %3x%4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    int count = 0;
    QPoint first;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return QString();
    return QString("%1 pixels differ, the first at %2,%3: %4 against %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor(seen.pixel(first)).name(), QColor(expected.pixel(first)).name());
}

} // namespace

class TestReference : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowLooksAsDescribed_data();
    void mainWindowLooksAsDescribed();
};

void TestReference::mainWindowLooksAsDescribed_data()
{
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("familyDraw");
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The game never touches the frames; the layer may, and the discs over them must follow.
    QTest::addColumn<QString>("frames");
    // "": Start clicked; "Space": Start pressed from the keyboard, before any
    // arrow key; "find": then the arrows and Space to the differing circle.
    QTest::addColumn<QString>("keyboard");
    QTest::newRow("at start-up") << false << 0 << 4 << 0 << 0 << ""
                                 << "";
    QTest::newRow("turn start, reds, 4 colours") << true << 0 << 4 << 2 << 3 << ""
                                                 << "";
    QTest::newRow("turn start, blues, 4 colours") << true << 1 << 4 << 5 << 5 << ""
                                                  << "";
    QTest::newRow("turn start, greens, 3 colours") << true << 2 << 3 << 1 << 4 << ""
                                                   << "";
    QTest::newRow("frames recoloured") << true << 0 << 4 << 3 << 3 << "recoloured"
                                       << "";
    QTest::newRow("right frame hidden") << true << 1 << 4 << 4 << 2 << "hidden"
                                        << "";
    // The grids as a player who may use the keyboard sees them: untouched
    // until an arrow key, and untouched again once the frame has gone.
    QTest::newRow("keyboard turn start, reds") << true << 0 << 4 << 2 << 3 << ""
                                               << "Space";
    QTest::newRow("keyboard turn start, greens") << true << 2 << 3 << 5 << 1 << ""
                                                 << "Space";
    QTest::newRow("keyboard find, blues") << true << 1 << 4 << 2 << 5 << ""
                                          << "find";
    QTest::newRow("keyboard find, reds, 5 colours") << true << 0 << 5 << 4 << 1 << ""
                                                    << "find";
}

void TestReference::mainWindowLooksAsDescribed()
{
    QFETCH(bool, turn);
    QFETCH(int, familyDraw);
    QFETCH(int, colors);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, frames);
    QFETCH(QString, keyboard);
    VelmoraGame game;
    TfVelmora &f = game.f();
    Scene scene;
    if (frames == "recoloured") {
        f.Shape1->setBrushColor(0x00C0FF);
        f.Shape2->setBrushColor(0x202020);
        scene.brushes["Shape1"] = 0x00C0FF;
        scene.brushes["Shape2"] = 0x202020;
    } else if (frames == "hidden") {
        f.Shape2->setVisible(false);
        scene.hidden.insert("Shape2");
    }
    if (turn) {
        if (colors != 4)
            VelmoraGame::choose(colors == 3 ? f.mSettingsColors3 : f.mSettingsColors5);
        game.scriptTurn(5, colors, familyDraw, row, column);
        if (keyboard.isEmpty()) {
            static_cast<QPushButton *>(widgetOf(f.btStart))->click();
        } else {
            QVERIFY(game.showMain());
            QVERIFY(QTest::qWaitForWindowActive(windowOf(fVelmora)));
            QTRY_COMPARE(QApplication::focusWidget(), widgetOf(f.btStart));
            QWindow *window = windowOf(fVelmora)->windowHandle();
            QTest::keyClick(window, Qt::Key_Space);
            QVERIFY(!f.btStart->enabled());
            if (keyboard == "find") {
                // The first arrow shows the cursor on the middle circle, the others move it.
                QTest::keyClick(window, Qt::Key_Down);
                for (int c = 3; c != column; c += column > 3 ? 1 : -1)
                    QTest::keyClick(window, column > 3 ? Qt::Key_Right : Qt::Key_Left);
                for (int r = 3; r != row; r += row > 3 ? 1 : -1)
                    QTest::keyClick(window, row > 3 ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(window, Qt::Key_Space);
                QVERIFY(f.btStart->enabled());
            }
        }
        const int family = familyDraw + 1;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c) {
                const int draw = VelmoraGame::patternDraw(r, c, 5, colors);
                const TColor colour = CircleColors[family][draw + 1];
                scene.brushes[circleName(1, r, c).toStdString()] = colour;
                scene.brushes[circleName(2, r, c).toStdString()] =
                    r == row && c == column ? CircleColors[family][(draw + 1) % colors + 1] : colour;
            }
        scene.startCaption = QStringLiteral("Next");
        scene.startEnabled = false;
    }
    QImage seen = clientAreaOf(fVelmora)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = drawReference(scene);
    if (!keyboard.isEmpty()) {
        // The grids alone: the running clock and the scores change the boxes beside them.
        const QRect grids(0, 0, 1050, 500);
        seen = seen.copy(grids);
        expected = expected.copy(grids);
    }
    const QString difference = firstDifference(seen, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

VELMORA_TEST_MAIN(TestReference)
#include "tst_reference.moc"
