/*
 * Compares the window's frame, title bar included, with its whole screen and warns when it
 * overruns the right or bottom edge.
 */
#include "ui/screencheck.h"

#include <QScreen>
#include <QWidget>

#include <cstdio>

void reportScreenTooSmall(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QRect available = screen->geometry();
    // right() is the last column inside, hence the + 1: a frame 800 wide at 100 on a screen
    // starting at 0 needs 900.
    const int neededWidth = frame.right() + 1 - available.left();
    const int neededHeight = frame.bottom() + 1 - available.top();
    if (neededWidth <= available.width() && neededHeight <= available.height())
        return;
    std::fprintf(stderr,
                 "velmora: the window needs a screen of at least %d x %d pixels; this one is %d x %d, "
                 "so part of the window lies off-screen\n",
                 neededWidth, neededHeight, available.width(), available.height());
    std::fflush(stderr);
}
