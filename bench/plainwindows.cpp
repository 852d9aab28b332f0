// The second yardstick for start-up: the game's two windows built directly
// with Qt widgets, one widget per control, from the same stored descriptions,
// as a Qt programmer would write them without a layer of their own. The game
// should start no slower than this.
#include "bench/firstframe.h"
#include "ui/formdescription.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <map>
#include <set>
#include <string>

namespace {

QColor qColor(TColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

class ShapeWidget final : public QWidget
{
public:
    ShapeWidget(bool circle, TColor color, QWidget *parent) : QWidget(parent), m_circle(circle), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(qColor(m_color));
        const QRectF bounds(0.5, 0.5, width() - 1, height() - 1);
        if (m_circle) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawEllipse(bounds);
        } else {
            painter.drawRect(bounds);
        }
    }

private:
    bool m_circle;
    TColor m_color;
};

QFont fontOf(const FontDescription &description, const QFont &inherited)
{
    QFont font = inherited;
    if (description.face)
        font.setFamily(QString::fromUtf8(description.face));
    if (description.pixelHeight > 0)
        font.setPixelSize(description.pixelHeight);
    return font;
}

QWidget *createControl(const ControlDescription &control, QWidget *client)
{
    switch (control.kind) {
    case ControlKind::Rectangle:
    case ControlKind::Circle: return new ShapeWidget(control.kind == ControlKind::Circle, control.color, client);
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(QString::fromUtf8(control.text), client);
        edit->setReadOnly(control.flags & cfReadOnly);
        if (control.flags & cfRightAlign)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    case ControlKind::Label: return new QLabel(QString::fromUtf8(control.text), client);
    case ControlKind::Memo: {
        auto *memo = new QTextEdit(client);
        memo->setFont(fontOf(control.font, client->font()));
        memo->setReadOnly(true);
        memo->setPlainText(QString::fromUtf8(control.text));
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!(control.flags & cfVerticalScrollAsNeeded))
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (control.color != clDefault) {
            QPalette palette = memo->palette();
            palette.setColor(QPalette::Base, qColor(control.color));
            memo->setPalette(palette);
        }
        return memo;
    }
    case ControlKind::Button: return new QPushButton(QString::fromUtf8(control.text), client);
    }
    return nullptr;
}

void build(QMainWindow &window, const FormDescription &description)
{
    window.setWindowTitle(QString::fromUtf8(description.caption));
    window.setFont(fontOf(description.font, QApplication::font()));
    auto *client = new QWidget;
    window.setCentralWidget(client);
    for (const ControlDescription &control : description.controls) {
        QWidget *widget = createControl(control, client);
        widget->setGeometry(control.left, control.top, control.width, control.height);
        if (control.flags & cfDisabled)
            widget->setEnabled(false);
    }
    std::set<std::string> parents;
    for (const MenuItemDescription &item : description.menu)
        if (item.parent)
            parents.insert(item.parent);
    std::map<std::string, QMenu *> menus;
    for (const MenuItemDescription &item : description.menu) {
        const QString caption = QString::fromUtf8(item.caption);
        QMenu *parent = item.parent ? menus[item.parent] : nullptr;
        if (parents.count(item.name)) {
            menus[item.name] = parent ? parent->addMenu(caption) : window.menuBar()->addMenu(caption);
        } else if (!parent) {
            continue; // the game's menu bar holds only submenus
        } else if (std::string(item.caption) == "-") {
            parent->addSeparator();
        } else {
            QAction *action = parent->addAction(caption);
            action->setCheckable(item.showAlwaysCheckable);
            action->setChecked(item.checked);
            action->setEnabled(item.enabled);
        }
    }
    for (const TimerDescription &timer : description.timers) {
        auto *qtimer = new QTimer(&window);
        qtimer->setTimerType(Qt::PreciseTimer);
        qtimer->setInterval(timer.interval);
    }
    const int menuHeight = description.menu.empty() ? 0 : window.menuBar()->sizeHint().height();
    window.resize(description.clientWidth, description.clientHeight + menuHeight);
    window.move(description.left, description.top);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication application(argc, argv);
    QMainWindow main;
    build(main, fVelmoraDescription());
    QMainWindow help;
    build(help, fHelpDescription());
    new FirstFrameReporter(&main);
    main.show();
    return QApplication::exec();
}
