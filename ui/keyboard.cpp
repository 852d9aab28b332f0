#include "ui/keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>

namespace {

// The style's own focus look, asked for whenever the button has the focus (not
// only after a Tab), with a ring in the highlight colour inside the button's own
// rectangle, so that its size and place stay as stored.
class FocusFrameStyle final : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButton || !button || !(button->state & State_HasFocus)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton focused(*button);
        focused.state |= State_KeyboardFocusChange;
        QProxyStyle::drawControl(element, &focused, painter, widget);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(button->palette.color(QPalette::Active, QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(button->rect).adjusted(2, 2, -2, -2), 2, 2);
        painter->restore();
    }
};

class KeyboardPlay final : public QObject
{
public:
    explicit KeyboardPlay(QPushButton *button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_button)
            return false;
        if (event->type() == QEvent::KeyPress) {
            // A button that is no dialog's default ignores Enter; here it is the
            // keyboard's way to press it, as Space is.
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()
                && m_button->isEnabled()) {
                m_button->click();
                return true;
            }
        } else if (event->type() == QEvent::EnabledChange && m_button->isEnabled()) {
            // Disabling took the focus away; give it back unless the player has
            // put it somewhere else meanwhile (a click in a name box).
            QWidget *current = m_button->window()->focusWidget();
            if (!current || current == m_button || qobject_cast<QMenuBar *>(current))
                m_button->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    QPushButton *m_button;
};

class MenuKeyboardReturn final : public QObject
{
public:
    explicit MenuKeyboardReturn(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            // After the popup has gone and the menu bar has taken the keyboard.
            QTimer::singleShot(0, m_bar, [bar = m_bar] { leaveKeyboardMode(bar); });
        return false;
    }

private:
    static void leaveKeyboardMode(QMenuBar *bar)
    {
        if (QApplication::activePopupWidget() || bar->window()->focusWidget() != bar)
            return;
        // Escape on the bar itself ends its keyboard mode and gives the focus
        // back to the widget that had it before the menu opened.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &escape);
        if (bar->window()->focusWidget() == bar)
            bar->clearFocus();
    }

    QMenuBar *m_bar;
};

} // namespace

void makeKeyboardPlayable(QPushButton *button)
{
    auto *style = new FocusFrameStyle;
    style->setParent(button);
    button->setStyle(style);
    button->installEventFilter(new KeyboardPlay(button));
}

void returnKeyboardFromMenus(QMenuBar *bar)
{
    auto *watcher = new MenuKeyboardReturn(bar);
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            menu->installEventFilter(watcher);
}
