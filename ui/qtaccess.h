#pragma once

// The Qt objects beneath the layer's components, and the one entry point that
// only tests take. For ui/ and the tests: game/ and commands/ never include it.

#include "ui/application.h"
#include "ui/control.h"
#include "ui/menuitem.h"
#include "ui/timer.h"

class Memo;
class QAccessibleInterface;
class QAction;
class QTimer;
class QWidget;

class QtAccess
{
public:
    // The widget beneath a windowed control; a graphic control (shape, label) has none.
    static QWidget *widget(const Control &control) { return control.widget(); }
    // The widget that draws a control and takes its presses: its own, or the
    // client area for a graphic control, at the control's place.
    static QWidget *host(const Control &control);
    // What a screen reader is given for the control.
    static QAccessibleInterface *accessible(const Control &control);
    static QTimer *timer(const Timer &timer) { return timer.qtimer(); }
    static QAction *action(const MenuItem &item) { return item.action(); }
    static QWidget *window(const Form &form) { return form.window(); }
    // The part of the window below its menu bar, where the controls lie.
    static QWidget *clientArea(const Form &form) { return form.clientArea(); }

    // Whether a memo wraps its lines, how many lines it shows once wrapped, and
    // whether all of them fit the box unscrolled.
    static bool wordWrap(const Memo &memo);
    static int wrappedLineCount(const Memo &memo);
    static bool allTextInView(const Memo &memo);

    // A stored description beyond the program's own, for a window class of the tests.
    static void addFormResource(Application &application, const FormDescription &description)
    {
        application.m_extraResources.push_back(&description);
    }
};
