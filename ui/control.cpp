/*
 * Place, size and enabled state are read from and written to the Qt widget itself; only the name
 * and the visible flag are kept here.
 */
#include "ui/control.h"

#include <QPointer>
#include <QWidget>

// Guarded: the window owns the widget and may destroy it first.
struct Control::Guard {
    QPointer<QWidget> widget;
};

Control::Control(std::string name, QWidget *widget)
    : m_name(std::move(name)), m_widget(std::make_unique<Guard>(Guard{widget}))
{
    widget->setObjectName(QString::fromStdString(m_name));
}

Control::~Control() = default;

// Null once the window has destroyed the widget; the methods below need it alive.
QWidget *Control::widget() const { return m_widget->widget.data(); }

int Control::left() const { return widget()->x(); }
int Control::top() const { return widget()->y(); }
int Control::width() const { return widget()->width(); }
int Control::height() const { return widget()->height(); }

void Control::setLeft(int left) { widget()->move(left, widget()->y()); }
void Control::setTop(int top) { widget()->move(widget()->x(), top); }
void Control::setWidth(int width) { widget()->resize(width, widget()->height()); }
void Control::setHeight(int height) { widget()->resize(widget()->width(), height); }

void Control::setBounds(int left, int top, int width, int height) { widget()->setGeometry(left, top, width, height); }

void Control::setVisible(bool visible)
{
    // Compared with the control's own flag, as the widget reports itself hidden while its window
    // is. The flag starts true, so a first setVisible(true) leaves the widget untouched.
    if (visible == m_visible)
        return;
    m_visible = visible;
    widget()->setVisible(visible);
}

bool Control::enabled() const { return widget()->isEnabled(); }
void Control::setEnabled(bool enabled) { widget()->setEnabled(enabled); }
