#include "ui/keyboard.h"
#include "ui/graphichost.h"
#include "ui/storedlook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include <utility>

namespace {

// The button's focus frame: a ring in the highlight colour just inside its bounds.
void drawFocusFrame(QPainter &painter, const QRect &bounds, const QColor &highlight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(highlight, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(bounds).adjusted(2, 2, -2, -2), 2, 2);
    painter.restore();
}

// The style's own focus look, asked for whenever the button has the focus (not
// only after a Tab), with a ring in the highlight colour inside the button's own
// rectangle, so that its size and place stay as stored.
class FocusFrameStyle final : public QProxyStyle
{
public:
    // Over the stored controls' style, not the desktop's.
    FocusFrameStyle() : QProxyStyle(createStoredStyle()) {}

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
        drawFocusFrame(*painter, button->rect, button->palette.color(QPalette::Active, QPalette::Highlight));
    }
};

bool isArrowKey(const QKeyEvent *key)
{
    // The keypad's arrows are the same keys.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

class KeyboardPlay final : public QObject
{
public:
    explicit KeyboardPlay(QPushButton *button)
        : QObject(button), m_button(button), m_window(button->window()),
          m_board(dynamic_cast<GraphicHost *>(button->parentWidget()))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && m_window && event->type() == QEvent::KeyPress)
            return handOverToBoard(static_cast<QKeyEvent *>(event));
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
        } else if (event->type() == QEvent::EnabledChange) {
            // A turn begins or ends: the board's cursor starts afresh, and its frame goes.
            if (m_board)
                m_board->resetKeyboardCursor();
            if (!m_button->isEnabled())
                return false;
            // Disabling took the focus away; give it back unless the player has
            // put it somewhere else meanwhile (a click in a name box).
            QWidget *current = m_button->window()->focusWidget();
            if (!current || current == m_button || current == m_board || qobject_cast<QMenuBar *>(current))
                m_button->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    // While the button is disabled its focus has gone to nothing, and keys come
    // to the window itself: an arrow gives the board the keyboard, and is its
    // first. Until then the focus stays where Qt left it, so that a player who
    // only uses the mouse meets the window as it always was. Alt pressed while
    // nothing had the focus leaves the menu bar with it once its keyboard mode
    // ends, with no title lit; that too is nothing.
    bool handOverToBoard(QKeyEvent *key)
    {
        QWidget *focus = m_window->focusWidget();
        const auto *bar = qobject_cast<QMenuBar *>(focus);
        const bool nothingFocused = !focus || (bar && !bar->activeAction());
        if (!m_board || m_button->isEnabled() || !nothingFocused || !isArrowKey(key))
            return false;
        m_board->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_board, key);
        return true;
    }

    QPushButton *m_button;
    QPointer<QWidget> m_window;
    QPointer<GraphicHost> m_board;
};

// Alt alone puts the bar in keyboard mode with its first title current, and
// Qt lights a current title only while its menu is open (the style's Sunken
// state; Fusion draws nothing for a title that is only Selected, in Qt 6.4 to
// 6.11 alike): while the bar has the keyboard, its current title is drawn as
// an open menu's.
class KeyboardMenuBar final : public QMenuBar
{
protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (hasFocus() && (option->state & QStyle::State_Selected))
            option->state |= QStyle::State_Sunken;
    }
};

class KeyboardBack final : public QObject
{
public:
    KeyboardBack(QWidget *secondary, QWidget *main) : QObject(secondary), m_main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Once it has gone, so that no focus change of its own comes after;
        // not if it came back meanwhile.
        if (event->type() == QEvent::Hide && watched == parent())
            QTimer::singleShot(0, this, [this] {
                auto *secondary = static_cast<QWidget *>(parent());
                if (m_main && m_main->isVisible() && !secondary->isVisible() && !QApplication::activeModalWidget())
                    m_main->activateWindow();
            });
        return false;
    }

private:
    QPointer<QWidget> m_main;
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
    auto *play = new KeyboardPlay(button);
    button->installEventFilter(play);
    button->window()->installEventFilter(play);
}

void openFirstMenuWithF10(QMenuBar *bar)
{
    // The bar's own key, as Alt is; the entries keep no shortcuts of their own.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        for (QAction *title : bar->actions()) {
            QMenu *menu = title->menu();
            if (!menu || !title->isVisible() || !title->isEnabled())
                continue;
            bar->setActiveAction(title);
            // As a menu opened from the keyboard: Return chooses its first entry at once.
            for (QAction *entry : menu->actions())
                if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled()) {
                    menu->setActiveAction(entry);
                    break;
                }
            return;
        }
    });
}

QMenuBar *newKeyboardMenuBar() { return new KeyboardMenuBar; }

void giveKeyboardBackWhenHidden(QWidget *secondary, QWidget *main)
{
    for (QObject *child : secondary->children())
        if (dynamic_cast<KeyboardBack *>(child))
            return;
    secondary->installEventFilter(new KeyboardBack(secondary, main));
}

void pressWithEscape(QPushButton *button)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), button);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

void scrollByWindowKeys(QAbstractScrollArea *text)
{
    // As the text scrolls itself when it has the keyboard and no caret.
    const std::pair<Qt::Key, QAbstractSlider::SliderAction> keys[] = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},   {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},     {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    for (const auto &[key, action] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), text);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, text,
                         [text, action = action] { text->verticalScrollBar()->triggerAction(action); });
    }
}

void returnKeyboardFromMenus(QMenuBar *bar)
{
    auto *watcher = new MenuKeyboardReturn(bar);
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            menu->installEventFilter(watcher);
}
