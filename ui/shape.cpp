#include "ui/shape.h"
#include "ui/graphichost.h"
#include "ui/qtcolor.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

namespace {

// An antialiased disc costs some 50 us to draw and a board has 50 of them in a
// handful of colours: each colour and size is drawn once, and kept by the
// client area that draws it. A disc that lies wholly on the fill of a frame is
// kept already laid over that fill, as it will look: it is then copied, not
// blended, which is most of the cost of repainting a board.
const QPixmap &disc(GraphicHost &host, TColor color, int width, int height, const TColor *backdrop)
{
    const GraphicHost::PixmapKey key{(std::uint64_t(color) << 32) | (backdrop ? *backdrop : 0),
                                     (std::uint64_t(backdrop != nullptr) << 32)
                                         | (std::uint64_t(std::uint16_t(width)) << 16) | std::uint16_t(height)};
    if (const QPixmap *cached = host.cachedPixmap(key))
        return *cached;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(toQColor(color));
        painter.drawEllipse(QRectF(0.5, 0.5, width - 1, height - 1));
    }
    if (!backdrop)
        return host.cachePixmap(key, QPixmap::fromImage(image));
    QImage laid(width, height, QImage::Format_ARGB32_Premultiplied);
    laid.fill(toQColor(*backdrop));
    {
        QPainter painter(&laid);
        painter.drawImage(0, 0, image);
    }
    return host.cachePixmap(key, QPixmap::fromImage(laid));
}

// The fill colour of the rectangle right beneath the shape, if one lies under
// all of it, inside its outline, with nothing else between the two.
const Shape *backdropOf(const Shape &shape, const GraphicHost &host)
{
    const QRect bounds(shape.left(), shape.top(), shape.width(), shape.height());
    const Shape *backdrop = nullptr;
    for (const GraphicControl *control : host.controls()) {
        if (control == &shape)
            return backdrop;
        if (!control->visible())
            continue;
        const QRect other(control->left(), control->top(), control->width(), control->height());
        if (!other.intersects(bounds))
            continue;
        const auto *below = dynamic_cast<const Shape *>(control);
        const bool covers =
            below && below->kind() == ShapeKind::Rectangle && other.adjusted(1, 1, -1, -1).contains(bounds);
        backdrop = covers ? below : nullptr;
    }
    return nullptr;
}

} // namespace

Shape::Shape(std::string name, ShapeKind kind, QWidget *parent) : GraphicControl(std::move(name), parent), m_kind(kind)
{
}

void Shape::setBrushColor(TColor color)
{
    if (color == m_brushColor)
        return;
    m_brushColor = color;
    if (visible())
        invalidate();
}

void Shape::paint(QPainter &painter, GraphicHost &host) const
{
    if (width() <= 0 || height() <= 0)
        return;
    if (m_kind == ShapeKind::Rectangle) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(toQColor(m_brushColor));
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    } else {
        const Shape *backdrop = backdropOf(*this, host);
        const TColor fill = backdrop ? backdrop->brushColor() : 0;
        painter.drawPixmap(0, 0, disc(host, m_brushColor, width(), height(), backdrop ? &fill : nullptr));
    }
}

void Shape::mouseDown(MouseButton button, unsigned shift, int x, int y)
{
    if (onMouseDown)
        onMouseDown(this, button, shift, x, y);
}
