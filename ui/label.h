#pragma once

#include "ui/control.h"

class QWidget;

// A caption that sizes itself to its text; disabled, it is greyed.
class Label : public Control
{
public:
    Label(std::string name, QWidget *parent);

    std::string caption() const;
    void setCaption(const std::string &caption);
};
