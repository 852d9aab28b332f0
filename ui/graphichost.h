#pragma once

// For ui/ and the tests only: the client area that draws graphic controls.

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <unordered_map>
#include <vector>

class GraphicControl;
class QAccessibleInterface;

// A window's client area: the parent of its windowed controls, and the painter
// and mouse of its graphic ones, kept in stacking order (bottom first).
//
// It is their keyboard too, once it is given the focus (it never takes it by
// Tab or by a click): the arrow keys move a cursor over the controls that a
// press reaches and that act on one, by their places, and stop at the edges;
// Space or Enter then presses the one under it, as the left button does at
// its middle. The first arrow key puts the cursor on the control nearest the
// middle of them all. It is drawn as a focus frame only while the client area
// has the keyboard, and a screen reader is told of each control it lands on.
class GraphicHost final : public QWidget
{
public:
    explicit GraphicHost(QWidget *parent = nullptr);
    ~GraphicHost() override;

    const std::vector<GraphicControl *> &controls() const { return m_controls; }
    // The topmost visible, enabled control whose rectangle holds the point, if any.
    GraphicControl *controlAt(QPoint point) const;
    // The screen reader's view of a control: a child of the client area's own interface.
    QAccessibleInterface *accessibleChild(const GraphicControl *control);

    // Where the keyboard's cursor stands; nullptr before the first arrow key.
    GraphicControl *keyboardCursor() const { return m_cursor; }
    // Drawn: placed, and the client area has the keyboard.
    bool keyboardCursorShown() const;
    // Forgets the cursor's place; its frame goes.
    void resetKeyboardCursor();

    // Pictures the controls draw often, under two numbers (no text key is made while painting).
    struct PixmapKey {
        std::uint64_t high;
        std::uint64_t low;
        bool operator==(const PixmapKey &other) const { return high == other.high && low == other.low; }
    };
    const QPixmap *cachedPixmap(PixmapKey key) const;
    const QPixmap &cachePixmap(PixmapKey key, QPixmap pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class GraphicControl;
    void add(GraphicControl *control);
    void remove(GraphicControl *control);
    // A control the cursor may stand on: one that a press at its middle reaches and that acts on it.
    bool reachable(const GraphicControl *control) const;
    GraphicControl *middleControl() const;
    // The nearest reachable control in the row (dx) or column (dy) of from, that way; nullptr at an edge.
    GraphicControl *neighbour(const GraphicControl *from, int dx, int dy) const;
    void moveKeyboardCursor(int dx, int dy);
    void pressAtKeyboardCursor();
    void repaintKeyboardCursor();
    void reportKeyboardCursor();

    std::vector<GraphicControl *> m_controls;
    GraphicControl *m_cursor = nullptr;
    struct PixmapKeyHash {
        std::size_t operator()(const PixmapKey &key) const
        {
            return std::hash<std::uint64_t>()(key.high * 31 + key.low);
        }
    };
    std::unordered_map<PixmapKey, QPixmap, PixmapKeyHash> m_pixmaps;
};
