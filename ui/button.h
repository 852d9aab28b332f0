/*
 * A push button control that passes its clicks to a settable handler.
 */
#pragma once

#include "ui/control.h"

class QWidget;

class Button : public Control
{
public:
    Button(std::string name, QWidget *parent);

    std::string caption() const;
    void setCaption(const std::string &caption);

    NotifyEvent onClick;
};
