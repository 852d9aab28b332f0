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
// client area that draws it.
const QPixmap &disc(GraphicHost &host, TColor color, int width, int height)
{
    const std::uint64_t key =
        (std::uint64_t(color) << 32) | (std::uint64_t(std::uint16_t(width)) << 16) | std::uint16_t(height);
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
    return host.cachePixmap(key, QPixmap::fromImage(image));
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
        painter.drawPixmap(0, 0, disc(host, m_brushColor, width(), height()));
    }
}

void Shape::mouseDown(MouseButton button, unsigned shift, int x, int y)
{
    if (onMouseDown)
        onMouseDown(this, button, shift, x, y);
}
