#include "commands/fhelp.h"
#include "ui/button.h"
#include "ui/memo.h"

TfHelp *fHelp = nullptr;

void TfHelp::declare(FormBinder &binder)
{
    binder.field("memoHelp", memoHelp);
    binder.field("btClose", btClose);
    binder.handler("btCloseClick", &TfHelp::btCloseClick);
}

// Closing a window that is not the main one hides it.
void TfHelp::btCloseClick(Object *) { close(); }
