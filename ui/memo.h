#pragma once

#include "ui/control.h"

#include <string>
#include <vector>

class QWidget;

// A text box of lines: Qt's own, read-only text selectable by mouse and keyboard.
class Memo : public Control
{
public:
    Memo(std::string name, QWidget *parent);

    std::vector<std::string> lines() const;
    // The lines are as tall as the memo's font plus two pixels: set the font first.
    void setLines(const std::vector<std::string> &lines);
    void setColor(TColor color);
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    void setWordWrap(bool wrap);
    // Off: no scroll bar, the lines that do not fit are out of view.
    void setVerticalScrollBarAsNeeded(bool asNeeded);
};
