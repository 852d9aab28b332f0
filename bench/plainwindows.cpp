// The second yardstick for start-up: the game's two windows as a careful Qt
// programmer would build them without a layer of their own, from the same
// stored descriptions and left as the game's start-up leaves them (one player,
// all circles red). One widget draws both grids, labels are QLabels, the memos
// are read-only QTextEdits set up as the game's are, filled as they are made,
// as the game's are. The window icon is read
// from its PNGs, built in as a Qt resource.
//
// Each switch changes one thing, so that the start-up driver can weigh each
// part of the game's layer on this yardstick (bench/parts.sh):
//   --cached-discs       each colour's disc drawn once, laid over the frame's
//                        fill, and copied, as the game's client area does
//   --painted-labels     the labels drawn by the grids' widget, as the game's
//                        client area draws them, instead of four QLabels
//   --icon-pixels        the window icon from the pixels the game's build made
//   --defer-arrow        the game's style, which reads the menu bar's extension
//                        arrow only when it is first drawn
//   --shape-widgets      one widget per shape (52) instead of one for both grids
//   --defer-help-text    the help text goes in only when its box is first shown
//                        (the game once did this)
#include "bench/firstframe.h"
#include "ui/deferredicons.h"
#include "ui/formdescription.h"
#include "ui/qtcolor.h"
#include "ui/wholescaling.h"
#include "ui/windowicon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Switches {
    bool shapeWidgets = false;
    bool paintedLabels = false;
    bool cachedDiscs = false;
    bool deferHelpText = false;
    bool iconPixels = false;
    bool deferArrow = false;
};

// One player: the second player's labels are greyed.
bool disabled(const ControlDescription &control)
{
    const std::string name = control.name;
    return name == "laTime2" || name == "laScore2";
}

// Each colour's disc drawn once, laid over the fill of the frame beneath, and
// then copied, as the game's client area does.
class Discs
{
public:
    const QPixmap &disc(TColor color, TColor backdrop, QSize size)
    {
        QPixmap &cached = m_discs[{{color, backdrop}, {size.width(), size.height()}}];
        if (!cached.isNull())
            return cached;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(backdrop == clDefault ? QColor(Qt::transparent) : toQColor(backdrop));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(toQColor(color));
        painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
        painter.end();
        cached = QPixmap::fromImage(image);
        return cached;
    }

private:
    std::map<std::pair<std::pair<TColor, TColor>, std::pair<int, int>>, QPixmap> m_discs;
};

// A shape to draw, and the fill of the frame it lies on (clDefault: none).
struct Placed {
    const ControlDescription *control;
    TColor backdrop;
};

// A frame, or a circle: drawn antialiased as it comes, or copied from the discs.
void paintShape(QPainter &painter, const ControlDescription &control, QPoint at, TColor backdrop, Discs *discs)
{
    const QRectF bounds(at.x() + 0.5, at.y() + 0.5, control.width - 1, control.height - 1);
    if (control.kind == ControlKind::Circle && discs) {
        painter.drawPixmap(at, discs->disc(control.color, backdrop, QSize(control.width, control.height)));
        return;
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(control.color));
    if (control.kind == ControlKind::Circle) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(bounds);
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter.drawRect(bounds);
    }
}

// The rectangles and circles of a window, or its labels too, in one paint event.
class GridsWidget final : public QWidget
{
public:
    GridsWidget(Discs *discs, QWidget *parent) : QWidget(parent), m_discs(discs) {}
    void add(Placed placed) { m_controls.push_back(placed); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (const Placed &placed : m_controls) {
            const ControlDescription &control = *placed.control;
            if (control.kind != ControlKind::Label) {
                paintShape(painter, control, QPoint(control.left, control.top), placed.backdrop, m_discs);
                continue;
            }
            painter.setPen(
                palette().color(disabled(control) ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
            painter.drawText(QPoint(control.left, control.top + fontMetrics().ascent()),
                             QString::fromUtf8(control.text));
        }
    }

private:
    Discs *m_discs;
    std::vector<Placed> m_controls;
};

class ShapeWidget final : public QWidget
{
public:
    ShapeWidget(Placed placed, Discs *discs, QWidget *parent) : QWidget(parent), m_placed(placed), m_discs(discs) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintShape(painter, *m_placed.control, QPoint(0, 0), m_placed.backdrop, m_discs);
    }

private:
    Placed m_placed;
    Discs *m_discs;
};

// A read-only text box as the game's memos are: margin 1, lines two pixels
// taller than the font, no horizontal scroll bar. Its text goes in at once, or
// when the box is first shown if told so.
class TextBox final : public QTextEdit
{
public:
    TextBox(const ControlDescription &control, const QFont &font, bool fillNow, QWidget *parent)
        : QTextEdit(parent), m_text(QString::fromUtf8(control.text))
    {
        setFont(font);
        setUndoRedoEnabled(false);
        setAcceptRichText(false);
        setReadOnly(control.flags & cfReadOnly);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setLineWrapMode((control.flags & cfWordWrap) ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy((control.flags & cfVerticalScrollAsNeeded) ? Qt::ScrollBarAsNeeded
                                                                              : Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(1);
        if (control.color != clDefault) {
            QPalette colours = palette();
            colours.setColor(QPalette::Base, toQColor(control.color));
            setPalette(colours);
        }
        if (fillNow)
            fill();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (!m_filled)
            fill();
        QTextEdit::showEvent(event);
    }

private:
    void fill()
    {
        m_filled = true;
        setPlainText(m_text);
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat spacing;
        spacing.setLineHeight(font().pixelSize() + 2, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(spacing);
    }

    QString m_text;
    bool m_filled = false;
};

QFont fontOf(const FontDescription &description, const QFont &inherited)
{
    QFont font = inherited;
    if (description.face) {
        const QString face = QString::fromUtf8(description.face);
        if (description.monospaceFallback && !QFontDatabase::hasFamily(face))
            font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        else
            font.setFamily(face);
    }
    if (description.pixelHeight > 0)
        font.setPixelSize(description.pixelHeight);
    return font;
}

Qt::WindowFlags flagsOf(unsigned borderIcons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint;
    if (borderIcons & unsigned(BorderIcon::SystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons & unsigned(BorderIcon::Minimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (borderIcons & unsigned(BorderIcon::Maximize))
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The state the game's start-up leaves: one player, whose name box is lit.
void setUpAsStarted(const ControlDescription &control, QWidget *widget)
{
    const std::string name = control.name;
    if (name == "edName2" || name == "edTime2" || name == "edScore2") {
        static_cast<QLineEdit *>(widget)->clear();
        widget->setEnabled(false);
    } else if (disabled(control)) {
        widget->setEnabled(false);
    } else if (name == "edName1") {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Base, toQColor(clLime));
        widget->setPalette(colours);
    }
}

QWidget *createWidget(Placed placed, const QFont &windowFont, const Switches &switches, Discs *discs, QWidget *client)
{
    const ControlDescription &control = *placed.control;
    switch (control.kind) {
    case ControlKind::Rectangle:
    case ControlKind::Circle: return new ShapeWidget(placed, discs, client);
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(QString::fromUtf8(control.text), client);
        edit->setReadOnly(control.flags & cfReadOnly);
        if (control.flags & cfRightAlign)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(QString::fromUtf8(control.text), client);
        label->move(control.left, control.top);
        label->adjustSize();
        return label;
    }
    case ControlKind::Memo: {
        // Only a box that scrolls (the help text) waits: the instructions are shown at once.
        const bool fillNow = !switches.deferHelpText || !(control.flags & cfVerticalScrollAsNeeded);
        return new TextBox(control, fontOf(control.font, windowFont), fillNow, client);
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(QString::fromUtf8(control.text), client);
        button->setAutoDefault(false);
        return button;
    }
    }
    return nullptr;
}

void build(QMainWindow &window, const FormDescription &description, const Switches &switches, Discs *discs)
{
    window.setWindowFlags(flagsOf(description.borderIcons));
    window.setWindowTitle(QString::fromUtf8(description.caption));
    window.setFont(fontOf(description.font, QApplication::font()));
    auto *client = new QWidget;
    window.setCentralWidget(client);
    GridsWidget *grids = nullptr;
    const ControlDescription *frame = nullptr;
    std::vector<std::pair<int, QWidget *>> tabOrder;
    for (const ControlDescription &control : description.controls) {
        const bool shape = control.kind == ControlKind::Rectangle || control.kind == ControlKind::Circle;
        Placed placed{&control, clDefault};
        if (control.kind == ControlKind::Rectangle) {
            frame = &control;
        } else if (control.kind == ControlKind::Circle && frame
                   && QRect(frame->left + 1, frame->top + 1, frame->width - 2, frame->height - 2)
                          .contains(QRect(control.left, control.top, control.width, control.height))) {
            placed.backdrop = frame->color;
        }
        if ((shape && !switches.shapeWidgets) || (control.kind == ControlKind::Label && switches.paintedLabels)) {
            if (!grids) {
                grids = new GridsWidget(discs, client);
                grids->setGeometry(0, 0, description.clientWidth, description.clientHeight);
            }
            grids->add(placed);
            continue;
        }
        QWidget *widget = createWidget(placed, window.font(), switches, discs, client);
        if (control.kind != ControlKind::Label)
            widget->setGeometry(control.left, control.top, control.width, control.height);
        if (control.flags & cfDisabled)
            widget->setEnabled(false);
        if (control.accessibleName)
            widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
        setUpAsStarted(control, widget);
        const bool takesText = control.kind == ControlKind::Edit || control.kind == ControlKind::Memo;
        if (control.flags & cfTabStop)
            widget->setFocusPolicy(Qt::StrongFocus);
        else if (!shape && control.kind != ControlKind::Label)
            widget->setFocusPolicy(takesText ? Qt::ClickFocus : Qt::NoFocus);
        if (control.tabOrder >= 0)
            tabOrder.emplace_back(control.tabOrder, widget);
        if (control.flags & cfKeyboardPlay)
            widget->setFocus();
    }
    std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    int menuHeight = 0;
    if (!description.menu.empty()) {
        QMenuBar *bar = window.menuBar();
        bar->setNativeMenuBar(false);
        bar->setFont(QApplication::font("QMenu"));
        std::set<std::string> parents;
        for (const MenuItemDescription &item : description.menu)
            if (item.parent)
                parents.insert(item.parent);
        std::map<std::string, QMenu *> menus;
        for (const MenuItemDescription &item : description.menu) {
            const QString caption = QString::fromUtf8(item.caption);
            QMenu *parent = item.parent ? menus[item.parent] : nullptr;
            if (parents.count(item.name)) {
                menus[item.name] = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            } else if (std::string(item.caption) == "-") {
                parent->addSeparator();
            } else {
                QAction *action = parent->addAction(caption);
                action->setCheckable(item.showAlwaysCheckable);
                action->setChecked(item.checked);
                action->setEnabled(item.enabled);
            }
        }
        menuHeight = bar->sizeHint().height();
    }
    for (const TimerDescription &timer : description.timers) {
        auto *qtimer = new QTimer(&window);
        qtimer->setTimerType(Qt::PreciseTimer);
        qtimer->setInterval(timer.interval);
    }
    window.resize(description.clientWidth, description.clientHeight + menuHeight);
    window.move(description.left, description.top);
}

QIcon windowIcon(bool fromBuiltPixels)
{
    QIcon icon;
    if (fromBuiltPixels) {
        const IconSet pixels = windowIconPixels();
        for (int i = 0; i < pixels.count; ++i) {
            const IconPixels &size = pixels.sizes[i];
            const QImage image(reinterpret_cast<const uchar *>(size.argb), size.side, size.side,
                               qsizetype(size.side) * 4, QImage::Format_ARGB32);
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
    for (const char *size : {"16x16", "32x32", "48x48", "64x64"})
        icon.addFile(QStringLiteral(":/icons/%1/apps/org.velmora.Velmora.png").arg(QLatin1String(size)));
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    Switches switches;
    const std::pair<const char *, bool Switches::*> names[] = {
        {"--shape-widgets", &Switches::shapeWidgets},   {"--cached-discs", &Switches::cachedDiscs},
        {"--painted-labels", &Switches::paintedLabels}, {"--defer-help-text", &Switches::deferHelpText},
        {"--icon-pixels", &Switches::iconPixels},       {"--defer-arrow", &Switches::deferArrow},
    };
    for (int i = 1; i < argc; ++i) {
        const auto *known = std::find_if(std::begin(names), std::end(names),
                                         [&](const auto &name) { return std::strcmp(argv[i], name.first) == 0; });
        if (known == std::end(names)) {
            std::fprintf(stderr, "%s: unknown switch %s\n", argv[0], argv[i]);
            return 2;
        }
        switches.*(known->second) = true;
    }
    scaleByWholeFactors();
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    if (switches.deferArrow)
        deferRarelyShownIcons();
    QApplication::setWindowIcon(windowIcon(switches.iconPixels));
    Discs discs;
    Discs *cache = switches.cachedDiscs ? &discs : nullptr;
    QMainWindow main;
    build(main, fVelmoraDescription(), switches, cache);
    QMainWindow help;
    build(help, fHelpDescription(), switches, cache);
    new FirstFrameReporter(&main);
    main.show();
    return QApplication::exec();
}
