#pragma once

// The Qt objects beneath the layer's components, and the one entry point that
// only tests take. For ui/ and the tests: game/ and commands/ never include it.

#include "ui/application.h"
#include "ui/control.h"
#include "ui/menuitem.h"
#include "ui/timer.h"

class QAction;
class QTimer;
class QWidget;

class QtAccess
{
public:
    static QWidget *widget(const Control &control) { return control.widget(); }
    static QTimer *timer(const Timer &timer) { return timer.qtimer(); }
    static QAction *action(const MenuItem &item) { return item.action(); }
    static QWidget *window(const Form &form) { return form.window(); }
    // The part of the window below its menu bar, where the controls lie.
    static QWidget *clientArea(const Form &form) { return form.clientArea(); }

    // A stored description beyond the program's own, for a window class of the tests.
    static void addFormResource(Application &application, const FormDescription &description)
    {
        application.m_extraResources.push_back(&description);
    }
};
