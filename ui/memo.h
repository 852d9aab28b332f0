#pragma once

#include "ui/control.h"

#include <string>
#include <vector>

class QWidget;

enum class MemoKind {
    // Read-only, every line in view: painted from a text layout, selectable by the mouse.
    Shown,
    // A text box that scrolls; its text goes in when it is first shown.
    Scrolled,
};

class Memo : public Control
{
public:
    Memo(std::string name, MemoKind kind, QWidget *parent);

    MemoKind kind() const { return m_kind; }
    std::vector<std::string> lines() const;
    // The lines are as tall as the memo's font plus two pixels: set the font first.
    void setLines(const std::vector<std::string> &lines);
    void setColor(TColor color);
    bool readOnly() const;
    void setReadOnly(bool readOnly);
    void setWordWrap(bool wrap);

private:
    MemoKind m_kind;
};
