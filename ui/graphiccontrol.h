#pragma once

#include "ui/control.h"

#include <memory>
#include <string>

class GraphicHost;
class QPainter;
class QWidget;

// A control without a window of its own, as the layer's shapes and labels
// are: its parent, the client area, draws it in its own paint event in
// stacking order and hands it the presses that land on it. A change repaints
// only the control's rectangle.
class GraphicControl : public Control
{
public:
    // parent: the client area of a window; any other parent keeps the control's
    // properties but draws nothing.
    GraphicControl(std::string name, QWidget *parent);
    ~GraphicControl() override;

    int left() const override { return m_left; }
    int top() const override { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void setBounds(int left, int top, int width, int height) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;

    // What a screen reader calls it; empty: its caption, if it has one.
    const std::string &accessibleName() const { return m_accessibleName; }
    void setAccessibleName(std::string name) { m_accessibleName = std::move(name); }
    // What a screen reader says about it beyond its name, while it is shown;
    // a change is told to a screen reader that is listening.
    const std::string &accessibleDescription() const { return m_accessibleDescription; }
    void setAccessibleDescription(std::string description);

protected:
    friend class GraphicHost;
    friend class GraphicAccessible;
    // Draws the control at its place in the client area, with the client area's painter.
    virtual void paint(QPainter &painter, GraphicHost &host) const = 0;
    // A press of a mouse button inside the control's rectangle, at x, y within it.
    virtual void mouseDown(MouseButton button, unsigned shift, int x, int y);
    // Whether a press does anything: only such controls are the keyboard's to reach.
    virtual bool handlesMouseDown() const { return false; }
    virtual bool isStaticText() const { return false; }
    virtual std::string accessibleText() const { return m_accessibleName; }
    void applyVisible(bool visible) override;
    // Repaints the control's rectangle, and nothing else.
    void invalidate() const;
    GraphicHost *host() const;

private:
    struct Link;
    std::unique_ptr<Link> m_link;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_enabled = true;
    std::string m_accessibleName;
    std::string m_accessibleDescription;
};
