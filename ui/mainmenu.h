#pragma once

#include "ui/control.h"

// A window's menu bar, found by its own name like every other component.
class MainMenu final : public Control
{
public:
    MainMenu(std::string name, QWidget *bar) : Control(std::move(name), bar) {}
};
