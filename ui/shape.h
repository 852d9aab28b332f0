#pragma once

#include "ui/graphiccontrol.h"

class QWidget;

enum class ShapeKind { Rectangle, Circle };

// A filled rectangle, or a disc inscribed in its square, outlined in black.
// A press of any button anywhere inside its bounds is a mouse down; a hidden
// shape is neither drawn nor pressed.
class Shape : public GraphicControl
{
public:
    Shape(std::string name, ShapeKind kind, QWidget *parent);

    ShapeKind kind() const { return m_kind; }
    // Reads back bit for bit what was last set: the game compares colours exactly.
    TColor brushColor() const { return m_brushColor; }
    void setBrushColor(TColor color);

    MouseEvent onMouseDown;

protected:
    void paint(QPainter &painter, GraphicHost &host) const override;
    void mouseDown(MouseButton button, unsigned shift, int x, int y) override;
    bool handlesMouseDown() const override { return static_cast<bool>(onMouseDown); }

private:
    ShapeKind m_kind;
    TColor m_brushColor = clWhite;
};
