#include "ui/edit.h"
#include "ui/qtcolor.h"

#include <QLineEdit>

Edit::Edit(std::string name, QWidget *parent) : Control(std::move(name), new QLineEdit(parent))
{
    // A box holds a name or a figure. Qt's default limit is far beyond what its
    // 150 pixels show, yet small enough that a paste of any size is cut to it at
    // once, where the whole of a huge text would freeze the window and fill memory.
    lineEdit()->setMaxLength(maxTextLength);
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
