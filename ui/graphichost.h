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

private:
    friend class GraphicControl;
    void add(GraphicControl *control);
    void remove(GraphicControl *control);

    std::vector<GraphicControl *> m_controls;
    struct PixmapKeyHash {
        std::size_t operator()(const PixmapKey &key) const
        {
            return std::hash<std::uint64_t>()(key.high * 31 + key.low);
        }
    };
    std::unordered_map<PixmapKey, QPixmap, PixmapKeyHash> m_pixmaps;
};
