#include "ui/edit.h"
#include "ui/qtcolor.h"

#include <QLineEdit>

#include <limits>

Edit::Edit(std::string name, QWidget *parent)
    : Control(std::move(name), new QLineEdit(parent))
{
    // A name box takes any text; it has no length limit of its own.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
}

QLineEdit *Edit::lineEdit() const { return static_cast<QLineEdit *>(widget()); }

std::string Edit::text() const { return lineEdit()->text().toStdString(); }

void Edit::setText(const std::string &text)
{
    const QString value = QString::fromStdString(text);
    if (value != lineEdit()->text())
        lineEdit()->setText(value);
}

void Edit::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    // A palette with no role of its own set lets the box inherit its default again.
    QPalette palette;
    if (color != clDefault)
        palette.setColor(QPalette::Base, toQColor(color));
    lineEdit()->setPalette(palette);
}

bool Edit::readOnly() const { return lineEdit()->isReadOnly(); }
void Edit::setReadOnly(bool readOnly) { lineEdit()->setReadOnly(readOnly); }

void Edit::setAccessibleDescription(const std::string &description)
{
    lineEdit()->setAccessibleDescription(QString::fromStdString(description));
}

void Edit::setRightAligned(bool right)
{
    lineEdit()->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}
