#include "ui/label.h"

#include <QLabel>

Label::Label(std::string name, QWidget *parent)
    : Control(std::move(name), new QLabel(parent))
{
}

std::string Label::caption() const
{
    return static_cast<QLabel *>(widget())->text().toStdString();
}

void Label::setCaption(const std::string &caption)
{
    auto *label = static_cast<QLabel *>(widget());
    label->setText(QString::fromStdString(caption));
    label->adjustSize();
}
