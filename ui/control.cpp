#include "ui/control.h"

#include <QWidget>

Control::Control(std::string name, QWidget *widget)
    : m_name(std::move(name)), m_widget(widget)
{
    m_widget->setObjectName(QString::fromStdString(m_name));
}

int Control::left() const { return m_widget->x(); }
int Control::top() const { return m_widget->y(); }
int Control::width() const { return m_widget->width(); }
int Control::height() const { return m_widget->height(); }

void Control::setLeft(int left) { m_widget->move(left, m_widget->y()); }
void Control::setTop(int top) { m_widget->move(m_widget->x(), top); }
void Control::setWidth(int width) { m_widget->resize(width, m_widget->height()); }
void Control::setHeight(int height) { m_widget->resize(m_widget->width(), height); }

void Control::setBounds(int left, int top, int width, int height)
{
    m_widget->setGeometry(left, top, width, height);
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_widget->setVisible(visible);
}

bool Control::enabled() const { return m_widget->isEnabled(); }
void Control::setEnabled(bool enabled) { m_widget->setEnabled(enabled); }
