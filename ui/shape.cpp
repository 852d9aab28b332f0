#include "ui/shape.h"
#include "ui/qtcolor.h"

#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

class ShapeWidget final : public QWidget
{
public:
    ShapeWidget(Shape &shape, QWidget *parent) : QWidget(parent), m_shape(shape) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(toQColor(m_shape.m_brushColor));
        if (m_shape.m_kind == ShapeKind::Rectangle) {
            painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
        } else {
            painter.drawPixmap(0, 0, disc(m_shape.m_brushColor, size()));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_shape.onMouseDown)
            return;
        const QPoint at = event->position().toPoint();
        m_shape.onMouseDown(&m_shape, toButton(event->button()), toShift(event->modifiers()), at.x(), at.y());
    }

private:
    // An antialiased disc costs some 50 us to draw and a board has 50 of them in
    // a handful of colours: each colour and size is drawn once.
    static QPixmap disc(TColor color, QSize size)
    {
        const QString key = QStringLiteral("velmora-disc-%1-%2x%3").arg(color).arg(size.width()).arg(size.height());
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(toQColor(color));
            painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
        }
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }

    static MouseButton toButton(Qt::MouseButton button)
    {
        switch (button) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return MouseButton::Other;
        }
    }

    static unsigned toShift(Qt::KeyboardModifiers modifiers)
    {
        unsigned shift = ssNone;
        if (modifiers & Qt::ShiftModifier) shift |= ssShift;
        if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
        if (modifiers & Qt::AltModifier) shift |= ssAlt;
        if (modifiers & Qt::MetaModifier) shift |= ssMeta;
        return shift;
    }

    Shape &m_shape;
};

Shape::Shape(std::string name, ShapeKind kind, QWidget *parent)
    : Control(std::move(name), new ShapeWidget(*this, parent)), m_kind(kind)
{
}

void Shape::setBrushColor(TColor color)
{
    if (color == m_brushColor)
        return;
    m_brushColor = color;
    widget()->update();
}
