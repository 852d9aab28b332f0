#pragma once

#include "ui/control.h"

class QLineEdit;
class QWidget;

class Edit : public Control
{
public:
    // The most characters a box takes, typed, pasted or set: Qt's own default.
    static constexpr int maxTextLength = 32767;

    Edit(std::string name, QWidget *parent);

    std::string text() const;
    void setText(const std::string &text);
    // clDefault gives the box back the background it had by default.
    TColor color() const { return m_color; }
    void setColor(TColor color);
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    void setRightAligned(bool right);
    // What a screen reader says about the box beyond its name; empty says nothing.
    void setAccessibleDescription(const std::string &description);

private:
    QLineEdit *lineEdit() const;
    TColor m_color = clDefault;
};
