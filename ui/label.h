#pragma once

#include "ui/graphiccontrol.h"

#include <string>

class QWidget;

// A caption that sizes itself to its text, in its window's font; disabled, it is greyed.
class Label : public GraphicControl
{
public:
    Label(std::string name, QWidget *parent);

    std::string caption() const { return m_caption; }
    void setCaption(const std::string &caption);

protected:
    void paint(QPainter &painter, GraphicHost &host) const override;
    bool isStaticText() const override { return true; }
    std::string accessibleText() const override;

private:
    std::string m_caption;
};
