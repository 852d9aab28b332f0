#pragma once

#include "ui/types.h"

#include <memory>
#include <string>

class QtAccess;
class QWidget;

// A visible control of a window: a place in the window's client area, shown or
// hidden, enabled or not. The Qt widget beneath belongs to the window.
class Control : public Object
{
public:
    Control(std::string name, QWidget *widget);
    ~Control() override;

    const std::string &name() const { return m_name; }

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    // The control's own flag: a control inside a window not yet shown is still Visible.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);

protected:
    QWidget *widget() const;

private:
    friend class QtAccess;
    struct Guard;
    std::string m_name;
    std::unique_ptr<Guard> m_widget;
    bool m_visible = true;
};
