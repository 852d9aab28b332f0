#include "ui/button.h"

#include <QPushButton>

Button::Button(std::string name, QWidget *parent) : Control(std::move(name), new QPushButton(parent))
{
    auto *button = static_cast<QPushButton *>(widget());
    // Outside a dialog there is no default button; Enter presses only the one
    // its description makes the keyboard's (Form: cfKeyboardPlay).
    button->setAutoDefault(false);
    button->setDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        if (onClick)
            onClick(this);
    });
}

std::string Button::caption() const { return static_cast<QPushButton *>(widget())->text().toStdString(); }

void Button::setCaption(const std::string &caption)
{
    static_cast<QPushButton *>(widget())->setText(QString::fromStdString(caption));
}
