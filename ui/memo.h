#pragma once

#include "ui/control.h"

#include <vector>

class QTextEdit;
class QWidget;

class Memo : public Control
{
public:
    Memo(std::string name, QWidget *parent);

    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string> &lines);
    void setColor(TColor color);
    void setReadOnly(bool readOnly);
    void setWordWrap(bool wrap);
    // Without it the memo never shows scroll bars.
    void setVerticalScrollBarAsNeeded(bool asNeeded);

private:
    QTextEdit *textEdit() const;
};
