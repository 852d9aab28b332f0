#include "velmoragame.h"

#include <QTest>
#include <QWindow>

void VelmoraGame::press(int r, int c, MouseButton button) const
{
    const Qt::MouseButton qtButton = button == MouseButton::Right ? Qt::RightButton
        : button == MouseButton::Middle                        ? Qt::MiddleButton
                                                               : Qt::LeftButton;
    QWidget *circle = right(r, c)->widget();
    QTest::mousePress(circle, qtButton, Qt::NoModifier, QPoint(circle->width() / 2, circle->height() / 2));
}

void VelmoraGame::pressAt(Form *form, QPoint client, Qt::MouseButton button)
{
    QWidget *window = form->window();
    if (!window->windowHandle())
        window->winId();
    const QPoint at = form->clientArea()->mapTo(window, client);
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, at);
    QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, at);
}
