/*
 * Finds the live Qt objects beneath the game's forms and controls, so that tests can press,
 * trigger, grab and measure what the player would meet. Lookups start from the parentless widgets
 * and end in onlyOne(), which stops the run unless exactly one candidate is left, so a returned
 * match needs no null check. The input helpers build on those lookups. The modal box helpers work
 * from timers instead, because an open box holds up the test code in an event loop of its own.
 * GameFixture pairs a game with a watchdog that polls for such boxes.
 */
#include "velmoragame.h"
#include "ui/graphiccontrol.h"
#include "ui/graphichost.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The windows the layer builds are main windows without a parent; a control
// of the tests may have another parent of its own.
QList<QWidget *> parentlessWidgets()
{
    QList<QWidget *> widgets;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            widgets << widget;
    return widgets;
}

QList<QMainWindow *> formWindows()
{
    QList<QMainWindow *> windows;
    for (QWidget *widget : parentlessWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            windows << window;
    return windows;
}

// The parentless widget an object lies in: a menu's entry lies in the main window.
QWidget *windowOfObject(QObject *object)
{
    // A QAction or QTimer is not a widget, so this climbs to the nearest widget above it first;
    // the type check is also what makes the static cast valid. An object with no widget above it
    // gives null.
    while (object && !object->isWidgetType())
        object = object->parent();
    auto *widget = static_cast<QWidget *>(object);
    while (widget && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

// The one match. Two games' windows may stand side by side, one of them done
// with and hidden: then the one in a shown window. Anything else fails the run,
// naming what was looked for.
template <class T>
T *onlyOne(QList<T *> found, const char *what, const std::string &name)
{
    if (found.size() > 1) {
        // Visibility only settles a tie: a single match is returned even from a hidden window, so
        // a game that was not shown can still be looked up.
        found.removeIf([](T *object) {
            QWidget *window = windowOfObject(object);
            return !window || !window->isVisible();
        });
    }
    if (found.size() == 1)
        return found.front();
    // qFatal() does not return, so no value is needed. The count is the one after filtering: two
    // matches that both lie in hidden windows are reported as 0 found.
    qFatal("%s %s: %d found", what, name.c_str(), int(found.size()));
}

// The objects of the name under every parentless widget, itself included.
template <class T>
QList<T *> namedChildren(const std::string &name)
{
    const QString objectName = QString::fromStdString(name);
    QList<T *> found;
    for (QWidget *top : parentlessWidgets()) {
        // findChildren() searches at any depth but leaves out the widget it starts from, which is
        // why that one is tested separately.
        found << top->findChildren<T *>(objectName);
        if (auto *self = qobject_cast<T *>(top); self && top->objectName() == objectName)
            found << self;
    }
    return found;
}

GraphicHost *graphicHostOf(const GraphicControl *control)
{
    // A graphic control has no widget to search for by name, so its host is the one whose list
    // holds this very pointer; the name only serves the failure message.
    QList<GraphicHost *> found;
    for (QMainWindow *window : formWindows())
        if (auto *host = dynamic_cast<GraphicHost *>(window->centralWidget()))
            if (std::count(host->controls().begin(), host->controls().end(), control))
                found << host;
    return onlyOne(found, "the client area of", control->name());
}

} // namespace

QWidget *windowOf(const Form *form)
{
    QList<QMainWindow *> found;
    for (QMainWindow *window : formWindows()) {
        if (window->objectName() != QLatin1String(form->className()))
            continue;
        // Of two windows of one class, the form's own holds its graphic controls.
        const auto *host = dynamic_cast<GraphicHost *>(window->centralWidget());
        // Looking up the host's first control by name in the form gives the same pointer only if
        // the form owns it. A window without graphic controls cannot be told apart this way, so it
        // stays a candidate and onlyOne() decides.
        const bool ours = !host || host->controls().empty()
                          || form->findComponent(host->controls().front()->name()) == host->controls().front();
        if (ours)
            found << window;
    }
    return onlyOne(found, "the window of", form->className());
}

QWidget *clientAreaOf(const Form *form) { return static_cast<QMainWindow *>(windowOf(form))->centralWidget(); }

QWidget *widgetOf(const Control *control)
{
    // Null here is an answer, not a failure: placeOf() relies on it to tell graphic controls from
    // windowed ones.
    if (!control || dynamic_cast<const GraphicControl *>(control))
        return nullptr;
    return onlyOne(namedChildren<QWidget>(control->name()), "the widget of", control->name());
}

QTimer *qtimerOf(const Timer *timer)
{
    return onlyOne(namedChildren<QTimer>(timer->name()), "the timer", timer->name());
}

QAction *actionOf(const MenuItem *item)
{
    return onlyOne(namedChildren<QAction>(item->name()), "the menu entry", item->name());
}

int wrappedLineCount(const QTextEdit *box)
{
    // Wrapping is recorded in each block's layout, not in the text: paragraphs wrapped to 3 and 2
    // lines give 5. A block not yet laid out adds 0.
    int count = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount();
    return count;
}

bool allTextInView(const QTextEdit *box) { return box->verticalScrollBar()->maximum() == 0; }

QWidget *hostOf(const Control *control)
{
    if (const auto *graphic = dynamic_cast<const GraphicControl *>(control))
        return graphicHostOf(graphic);
    return widgetOf(control);
}

QAccessibleInterface *accessibleOfControl(const Control *control)
{
    if (const auto *graphic = dynamic_cast<const GraphicControl *>(control))
        return graphicHostOf(graphic)->accessibleChild(graphic);
    return QAccessible::queryAccessibleInterface(widgetOf(control));
}

void VelmoraGame::press(int r, int c, MouseButton button) const
{
    const Qt::MouseButton qtButton = button == MouseButton::Right    ? Qt::RightButton
                                     : button == MouseButton::Middle ? Qt::MiddleButton
                                                                     : Qt::LeftButton;
    const Shape *circle = right(r, c);
    // Integer halves aim at the centre: a circle of 41 by 41 is pressed at (20, 20). No release
    // follows, unlike in pressAt().
    pressControl(circle, qtButton, Qt::NoModifier, QPoint(circle->width() / 2, circle->height() / 2));
}

void VelmoraGame::pressAt(Form *form, QPoint client, Qt::MouseButton button)
{
    QWidget *window = windowOf(form);
    // windowHandle() is null until the native window exists, and winId() makes Qt create it.
    if (!window->windowHandle())
        window->winId();
    // The event goes to the whole window, whose origin need not be that of the client area, for
    // instance with a menu bar above it.
    const QPoint at = clientAreaOf(form)->mapTo(window, client);
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, at);
    QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, at);
}

bool VelmoraGame::showMain() const
{
    fVelmora->show();
    return QTest::qWaitForWindowExposed(windowOf(fVelmora));
}

QString shownBackground(const Edit *edit)
{
    QLineEdit *box = lineEditOf(edit);
    // The sample lies at the edge away from the text: in a box 100 wide, x is 96 for left-aligned
    // text and 3 for right-aligned text.
    const QPoint sample(box->alignment() & Qt::AlignRight ? 3 : box->width() - 4, box->height() / 2);
    const QColor seen = box->grab().toImage().pixelColor(sample);
    if (seen == QColor(0, 255, 0))
        return "lime";
    // The default colour depends on style and state, so it is read from a new box drawn with the
    // same font, size, enabled and read-only state.
    QLineEdit fresh;
    fresh.setFont(box->font());
    fresh.resize(box->size());
    fresh.setEnabled(box->isEnabled());
    fresh.setReadOnly(box->isReadOnly());
    return seen == fresh.grab().toImage().pixelColor(sample) ? QString("default") : seen.name();
}

QString describeBox(const QWidget *box)
{
    if (const auto *message = qobject_cast<const QMessageBox *>(box))
        return QString("message box \"%1\" (\"%2\")").arg(message->windowTitle(), message->text());
    return QString("modal window \"%1\" (%2)").arg(box->windowTitle(), box->metaObject()->className());
}

ModalWatchdog::ModalWatchdog(int limitMs, Report report) : m_limitMs(limitMs), m_report(std::move(report))
{
    // qFail() records the failure but does not leave the test function, which runs on once the box
    // has closed.
    if (!m_report)
        m_report = [](const QString &message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); };
    m_poll.setInterval(50);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start();
}

ModalWatchdog::~ModalWatchdog() { m_poll.stop(); }

void ModalWatchdog::poll()
{
    QWidget *open = QApplication::activeModalWidget();
    // Any change, also to no box, restarts the clock, so several short boxes in a row do not add
    // up to the limit. Time counts from the poll that first saw the box.
    if (open != m_box) {
        m_box = open;
        m_openFor.start();
        return;
    }
    if (!open || m_openFor.elapsed() < m_limitMs)
        return;
    // The text is built before closing, since closing can delete the box.
    const QString message =
        QString("%1 was still open after %2 ms; closed by the watchdog").arg(describeBox(open)).arg(m_limitMs);
    m_failures << message;
    // Should the box survive the attempt below, the next poll takes it for a new one and allows it
    // the full limit again.
    m_box = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(open))
        dialog->done(QDialog::Rejected);
    else
        open->close();
    m_report(message);
}

void GameFixture::start(VelmoraGame::Draws draws)
{
    // The watchdog starts first, so a box opened while the windows are being created is already
    // watched.
    m_watchdog = std::make_unique<ModalWatchdog>();
    m_game = std::make_unique<VelmoraGame>(draws);
}

void GameFixture::stop()
{
    // The reverse order of start() keeps the watch going while the game is taken down.
    m_game.reset();
    m_watchdog.reset();
}

BoxSeen chooseAndReadBox(MenuItem *entry)
{
    BoxSeen seen;
    // This must be queued before the entry is chosen, because the call that opens a modal box does
    // not return until the box closes.
    dismissNextBox([&seen](QMessageBox *box) {
        if (!box)
            return;
        seen.opened = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.detailed = box->detailedText();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        seen.modality = box->windowModality();
        seen.standard = box->standardButtons();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text().remove(QChar('&'));
        seen.checkBox = box->checkBox() != nullptr;
        seen.owner = box->parentWidget();
    });
    VelmoraGame::choose(entry);
    // If no box opened, the queued reader is still waiting; it runs here, finds null and leaves
    // opened false. Left pending, it would fire after the local it writes to is gone.
    QCoreApplication::processEvents();
    return seen;
}
