#include "ui/shape.h"
#include "ui/qtcolor.h"

#include <QMouseEvent>
#include <QPainter>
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
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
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
