#include "ui/graphiccontrol.h"
#include "ui/graphichost.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

MouseButton toButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

unsigned toShift(Qt::KeyboardModifiers modifiers)
{
    unsigned shift = ssNone;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::MetaModifier)
        shift |= ssMeta;
    return shift;
}

QRect boundsOf(const GraphicControl &control)
{
    return QRect(control.left(), control.top(), control.width(), control.height());
}

// The cursor's frame lies over a control of any colour and over the ground
// around it: a black ring with a white one inside it, just inside the bounds.
// Whatever the colour beneath, one of the two keeps a contrast of at least
// 4.5:1 with it (black against white is 21:1, and no colour is near both).
void drawCursorFrame(QPainter &painter, const QRect &bounds)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRoundedRect(QRectF(bounds).adjusted(2, 2, -2, -2), 2, 2);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(QRectF(bounds).adjusted(4, 4, -4, -4), 2, 2);
    painter.restore();
}

} // namespace

// The host is guarded: the window owns it and may destroy it first.
struct GraphicControl::Link {
    QPointer<GraphicHost> host;
    QAccessible::Id accessibleId = 0;
};

// A graphic control as a screen reader meets it: a child of the client area,
// with the name it was given (a label's is its caption).
class GraphicAccessible final : public QAccessibleInterface
{
public:
    GraphicAccessible(GraphicHost *host, const GraphicControl *control) : m_host(host), m_control(control) {}

    bool isValid() const override { return m_host && m_control; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_host ? m_host->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_host ? QAccessible::queryAccessibleInterface(m_host.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return QString::fromStdString(m_control->accessibleText());
        // A hidden control is no part of what the player sees, and says nothing.
        if (t == QAccessible::Description && m_control->visible())
            return QString::fromStdString(m_control->accessibleDescription());
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect local = boundsOf(*m_control);
        return QRect(m_host->mapToGlobal(local.topLeft()), local.size());
    }

    // As the widgets they were: a plain control for a shape, static text for a label.
    QAccessible::Role role() const override
    {
        return isValid() && m_control->isStaticText() ? QAccessible::StaticText : QAccessible::Client;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (!m_control->visible() || !m_host->isVisible())
            s.invisible = true;
        if (!m_control->enabled() || !m_host->isEnabled())
            s.disabled = true;
        // The controls a press acts on are the keyboard cursor's to reach.
        if (m_control->handlesMouseDown() && m_control->visible())
            s.focusable = true;
        if (m_host->keyboardCursorShown() && m_host->keyboardCursor() == m_control)
            s.focused = true;
        return s;
    }

private:
    QPointer<GraphicHost> m_host;
    const GraphicControl *m_control;
};

namespace {

// The client area's own children first: its graphic controls in stacking
// order, then the windowed controls as Qt knows them.
class HostAccessible final : public QAccessibleWidget
{
public:
    explicit HostAccessible(GraphicHost *host) : QAccessibleWidget(host, QAccessible::Client) {}

    int childCount() const override { return graphicCount() + QAccessibleWidget::childCount(); }

    QAccessibleInterface *child(int index) const override
    {
        const int graphics = graphicCount();
        if (index < 0)
            return nullptr;
        if (index < graphics)
            return host()->accessibleChild(host()->controls()[std::size_t(index)]);
        return QAccessibleWidget::child(index - graphics);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto &controls = host()->controls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (host()->accessibleChild(controls[i]) == child)
                return int(i);
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + graphicCount();
    }

    // Windowed controls lie over the graphic ones, as they do on the screen.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = host()->mapFromGlobal(QPoint(x, y));
        if (QWidget *windowed = host()->childAt(local)) {
            while (windowed->parentWidget() != host())
                windowed = windowed->parentWidget();
            return QAccessible::queryAccessibleInterface(windowed);
        }
        GraphicControl *control = host()->controlAt(local);
        return control ? host()->accessibleChild(control) : nullptr;
    }

    // While its cursor is drawn, the keyboard is on the control beneath it.
    QAccessibleInterface *focusChild() const override
    {
        if (host()->keyboardCursorShown())
            return host()->accessibleChild(host()->keyboardCursor());
        return QAccessibleWidget::focusChild();
    }

private:
    GraphicHost *host() const { return static_cast<GraphicHost *>(widget()); }
    int graphicCount() const { return int(host()->controls().size()); }
};

QAccessibleInterface *hostFactory(const QString &, QObject *object)
{
    // GraphicHost has no meta-object of its own, so it is told apart by its type.
    if (auto *host = dynamic_cast<GraphicHost *>(object))
        return new HostAccessible(host);
    return nullptr;
}

} // namespace

GraphicHost::GraphicHost(QWidget *parent) : QWidget(parent)
{
    // Installing it again is a no-op: Qt keeps each factory once.
    QAccessible::installFactory(hostFactory);
}

GraphicHost::~GraphicHost()
{
    for (GraphicControl *control : m_controls)
        control->m_link->host = nullptr;
}

void GraphicHost::add(GraphicControl *control) { m_controls.push_back(control); }

void GraphicHost::remove(GraphicControl *control)
{
    if (control == m_cursor)
        m_cursor = nullptr;
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
}

GraphicControl *GraphicHost::controlAt(QPoint point) const
{
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        GraphicControl *control = *it;
        if (control->visible() && control->enabled() && boundsOf(*control).contains(point))
            return control;
    }
    return nullptr;
}

QAccessibleInterface *GraphicHost::accessibleChild(const GraphicControl *control)
{
    GraphicControl::Link &link = *control->m_link;
    if (link.accessibleId == 0)
        link.accessibleId = QAccessible::registerAccessibleInterface(new GraphicAccessible(this, control));
    return QAccessible::accessibleInterface(link.accessibleId);
}

const QPixmap *GraphicHost::cachedPixmap(PixmapKey key) const
{
    const auto found = m_pixmaps.find(key);
    return found == m_pixmaps.end() ? nullptr : &found->second;
}

const QPixmap &GraphicHost::cachePixmap(PixmapKey key, QPixmap pixmap)
{
    // A board shows a few colours of one family at a time; the cache stays small.
    if (m_pixmaps.size() >= 64)
        m_pixmaps.clear();
    return m_pixmaps.insert_or_assign(key, std::move(pixmap)).first->second;
}

void GraphicHost::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The window beneath shows the desktop's colours; the client area covers them with its own.
    painter.fillRect(dirty, palette().window());
    for (const GraphicControl *control : m_controls) {
        if (!control->visible() || !boundsOf(*control).intersects(dirty))
            continue;
        painter.save();
        painter.translate(control->left(), control->top());
        // Kept inside its rectangle, as a widget of its own was: a glyph may overhang.
        painter.setClipRect(0, 0, control->width(), control->height(), Qt::IntersectClip);
        control->paint(painter, *this);
        painter.restore();
    }
    // Over the control, inside its own rectangle: it never changes how the control itself looks.
    if (keyboardCursorShown() && boundsOf(*m_cursor).intersects(dirty))
        drawCursorFrame(painter, boundsOf(*m_cursor));
}

// A press anywhere in a control's rectangle, for any button, goes to the
// topmost control there; a double click comes here as a second press.
void GraphicHost::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    GraphicControl *control = controlAt(at);
    if (!control) {
        event->ignore();
        return;
    }
    control->mouseDown(toButton(event->button()), toShift(event->modifiers()), at.x() - control->left(),
                       at.y() - control->top());
}

bool GraphicHost::reachable(const GraphicControl *control) const
{
    if (!control->handlesMouseDown())
        return false;
    const QRect bounds = boundsOf(*control);
    return !bounds.isEmpty() && controlAt(bounds.center()) == control;
}

GraphicControl *GraphicHost::middleControl() const
{
    std::vector<GraphicControl *> reachables;
    QRect all;
    for (GraphicControl *control : m_controls)
        if (reachable(control)) {
            reachables.push_back(control);
            all |= boundsOf(*control);
        }
    // In doubled units, where the middle of an even number of rows falls on a whole one.
    auto doubledCentre = [](const QRect &r) { return QPoint(2 * r.left() + r.width(), 2 * r.top() + r.height()); };
    const QPoint middle = doubledCentre(all);
    GraphicControl *best = nullptr;
    long long bestDistance = 0;
    for (GraphicControl *control : reachables) {
        const QRect bounds = boundsOf(*control);
        const QPoint offset = doubledCentre(bounds) - middle;
        const long long distance = 1LL * offset.x() * offset.x() + 1LL * offset.y() * offset.y();
        if (best) {
            const QRect other = boundsOf(*best);
            // Of equally near ones, the first in reading order.
            const bool earlier =
                bounds.top() < other.top() || (bounds.top() == other.top() && bounds.left() < other.left());
            if (distance > bestDistance || (distance == bestDistance && !earlier))
                continue;
        }
        best = control;
        bestDistance = distance;
    }
    return best;
}

GraphicControl *GraphicHost::neighbour(const GraphicControl *from, int dx, int dy) const
{
    const QRect here = boundsOf(*from);
    GraphicControl *best = nullptr;
    int bestAhead = 0;
    int bestAside = 0;
    for (GraphicControl *control : m_controls) {
        if (control == from || !reachable(control))
            continue;
        const QRect there = boundsOf(*control);
        // The same row is one that overlaps this control's height, the same column its width.
        const bool inLine = dx != 0 ? there.top() <= here.bottom() && here.top() <= there.bottom()
                                    : there.left() <= here.right() && here.left() <= there.right();
        const int ahead = dx != 0 ? (there.left() - here.left()) * dx : (there.top() - here.top()) * dy;
        if (!inLine || ahead <= 0)
            continue;
        const int aside = dx != 0 ? std::abs(there.center().y() - here.center().y())
                                  : std::abs(there.center().x() - here.center().x());
        if (best && (ahead > bestAhead || (ahead == bestAhead && aside >= bestAside)))
            continue;
        best = control;
        bestAhead = ahead;
        bestAside = aside;
    }
    return best;
}

bool GraphicHost::keyboardCursorShown() const { return m_cursor && hasFocus() && reachable(m_cursor); }

void GraphicHost::resetKeyboardCursor()
{
    repaintKeyboardCursor();
    m_cursor = nullptr;
}

void GraphicHost::repaintKeyboardCursor()
{
    if (m_cursor)
        update(boundsOf(*m_cursor));
}

void GraphicHost::reportKeyboardCursor()
{
    // An open menu has the keyboard; the screen reader stays with it.
    if (!QAccessible::isActive() || !keyboardCursorShown() || QApplication::activePopupWidget())
        return;
    QAccessibleEvent event(accessibleChild(m_cursor), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void GraphicHost::moveKeyboardCursor(int dx, int dy)
{
    // The first arrow key shows where the cursor starts; the next ones move it, and at an edge it stays.
    GraphicControl *next = m_cursor && reachable(m_cursor) ? neighbour(m_cursor, dx, dy) : middleControl();
    if (!next || next == m_cursor)
        return;
    repaintKeyboardCursor();
    m_cursor = next;
    repaintKeyboardCursor();
    reportKeyboardCursor();
}

void GraphicHost::pressAtKeyboardCursor()
{
    if (!m_cursor || !reachable(m_cursor))
        return;
    // What the left button does at the control's middle, and nothing else: the
    // press may end the turn and take the cursor away.
    GraphicControl *control = m_cursor;
    control->mouseDown(MouseButton::Left, ssNone, control->width() / 2, control->height() / 2);
}

void GraphicHost::keyPressEvent(QKeyEvent *event)
{
    // Keys that a child of the client area passed on are not the cursor's.
    if (!hasFocus() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveKeyboardCursor(-1, 0); break;
    case Qt::Key_Right: moveKeyboardCursor(1, 0); break;
    case Qt::Key_Up: moveKeyboardCursor(0, -1); break;
    case Qt::Key_Down: moveKeyboardCursor(0, 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A key held down presses once, as a mouse button held down does.
        if (!event->isAutoRepeat())
            pressAtKeyboardCursor();
        break;
    default: event->ignore(); break;
    }
}

// Only the cursor's square is repainted; the rest of the client area looks the
// same with the focus as without it.
void GraphicHost::focusInEvent(QFocusEvent *)
{
    repaintKeyboardCursor();
    // Back from a menu: once Qt has told of the client area's focus, the control beneath the cursor is told of.
    if (m_cursor)
        QTimer::singleShot(0, this, [this] { reportKeyboardCursor(); });
}

void GraphicHost::focusOutEvent(QFocusEvent *) { repaintKeyboardCursor(); }

GraphicControl::GraphicControl(std::string name, QWidget *parent)
    : Control(std::move(name), nullptr), m_link(std::make_unique<Link>())
{
    m_link->host = dynamic_cast<GraphicHost *>(parent);
    if (m_link->host)
        m_link->host->add(this);
}

GraphicControl::~GraphicControl()
{
    if (m_link->accessibleId)
        QAccessible::deleteAccessibleInterface(m_link->accessibleId);
    if (m_link->host) {
        invalidate();
        m_link->host->remove(this);
    }
}

GraphicHost *GraphicControl::host() const { return m_link->host.data(); }

void GraphicControl::invalidate() const
{
    if (GraphicHost *area = host())
        area->update(m_left, m_top, m_width, m_height);
}

void GraphicControl::setBounds(int left, int top, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    if (visible())
        invalidate();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (visible())
        invalidate();
}

void GraphicControl::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    invalidate();
}

void GraphicControl::applyVisible(bool visible)
{
    invalidate();
    // A screen reader that keeps what it has read hears that the control came or went.
    GraphicHost *area = host();
    if (!area || !QAccessible::isActive())
        return;
    QAccessibleEvent shown(area->accessibleChild(this), visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
    if (!m_accessibleDescription.empty()) {
        QAccessibleEvent described(area->accessibleChild(this), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
}

void GraphicControl::setAccessibleDescription(std::string description)
{
    if (description == m_accessibleDescription)
        return;
    m_accessibleDescription = std::move(description);
    GraphicHost *area = host();
    if (!area || !visible() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(area->accessibleChild(this), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void GraphicControl::mouseDown(MouseButton, unsigned, int, int) {}
