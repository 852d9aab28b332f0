#include "velmoragame.h"

#include <QTest>
#include <QWindow>

void VelmoraGame::press(int r, int c, MouseButton button) const
{
    const Qt::MouseButton qtButton = button == MouseButton::Right ? Qt::RightButton
        : button == MouseButton::Middle                        ? Qt::MiddleButton
                                                               : Qt::LeftButton;
    QWidget *circle = widgetOf(right(r, c));
    QTest::mousePress(circle, qtButton, Qt::NoModifier, QPoint(circle->width() / 2, circle->height() / 2));
}

void VelmoraGame::pressAt(Form *form, QPoint client, Qt::MouseButton button)
{
    QWidget *window = windowOf(form);
    if (!window->windowHandle())
        window->winId();
    const QPoint at = clientAreaOf(form)->mapTo(window, client);
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, at);
    QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, at);
}
