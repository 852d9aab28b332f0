#pragma once

#include "ui/types.h"

#include <memory>
#include <string>

class QWidget;

// A visible control of a window: a place in the window's client area, shown or
// hidden, enabled or not. A windowed control has a Qt widget beneath, which
// belongs to the window; a graphic control (GraphicControl) has none and is
// drawn by the client area.
class Control : public Object
{
public:
    Control(std::string name, QWidget *widget);
    ~Control() override;

    const std::string &name() const { return m_name; }

    virtual int left() const;
    virtual int top() const;
    virtual int width() const;
    virtual int height() const;
    void setLeft(int left) { setBounds(left, top(), width(), height()); }
    void setTop(int top) { setBounds(left(), top, width(), height()); }
    void setWidth(int width) { setBounds(left(), top(), width, height()); }
    void setHeight(int height) { setBounds(left(), top(), width(), height); }
    virtual void setBounds(int left, int top, int width, int height);

    // The control's own flag: a control inside a window not yet shown is still Visible.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    virtual bool enabled() const;
    virtual void setEnabled(bool enabled);

protected:
    // The widget beneath a windowed control; a graphic control has none.
    QWidget *widget() const;
    virtual void applyVisible(bool visible);

private:
    // The loader configures the widget beneath a control from its description.
    friend class Form;
    struct Guard;
    std::string m_name;
    std::unique_ptr<Guard> m_widget;
    bool m_visible = true;
};
