#pragma once

#include "ui/form.h"

class Button;
class Memo;

// The help window: created hidden at start-up, shown and hidden by the Help
// command, never destroyed before the program ends.
class TfHelp : public Form
{
public:
    explicit TfHelp(Application &application) : Form(application) {}
    const char *className() const override { return "TfHelp"; }

    Memo *memoHelp = nullptr;
    Button *btClose = nullptr;

    void btCloseClick(Object *Sender);

protected:
    void declare(FormBinder &binder) override;
};

extern TfHelp *fHelp;
