/*
 * Gives tagged menu actions an accessible interface with a check box or radio button role.
 * announceAsCheckEntry() tags the action and installs a factory, which answers for tagged actions
 * and declines other objects. Apart from its fixed role, the interface reads everything from the
 * action and its menu at each query, and passes a press back as trigger(). Tag an action before
 * its interface is first asked for, since Qt keeps the one it has made.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVariant>

// Qt's own interface for a menu entry is a plain menu item, and its AT-SPI
// bridge drops the checkable state, so a screen reader cannot tell an unmarked
// setting from a command. This interface gives the settings a role that carries it.

namespace {

// The presence of this property marks an action as a setting; its value only picks the role.
constexpr const char *kCheckEntryProperty = "velmoraCheckEntry";

// Takes the first menu the action was added to; an action that sits in no menu gives null.
QMenu *menuOf(QAction *action)
{
    for (QObject *object : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
    return nullptr;
}

class CheckEntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CheckEntryAccessible(QAction *action, QAccessible::Role role) : m_action(action), m_role(role) {}

    // The QPointer turns null when the action is deleted, so an interface that outlives it reports
    // itself invalid.
    bool isValid() const override { return m_action && menuOf(m_action); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        QAccessibleInterface *menu = parent();
        return menu ? menu->window() : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        QMenu *menu = m_action ? menuOf(m_action) : nullptr;
        return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_action || t != QAccessible::Name)
            return QString();
        return m_action->text();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        QMenu *menu = m_action ? menuOf(m_action) : nullptr;
        if (!menu || !menu->isVisible())
            return QRect();
        const QRect local = menu->actionGeometry(m_action);
        // actionGeometry() is relative to the menu, while assistive tools expect screen
        // coordinates.
        return QRect(menu->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return m_role; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_action)
            return s;
        QMenu *menu = menuOf(m_action);
        // Set without asking the action, because carrying this flag is what the interface exists
        // for.
        s.checkable = true;
        s.checked = m_action->isChecked();
        s.disabled = !m_action->isEnabled();
        s.focusable = m_action->isEnabled();
        // An entry in a closed menu counts as invisible, so focus is reported only while the menu
        // is open.
        if (!menu || !menu->isVisible() || !m_action->isVisible())
            s.invisible = true;
        else if (menu->activeAction() == m_action)
            s.focused = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the action methods below only through this cast.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!m_action || !m_action->isEnabled())
            return {};
        return {pressAction(), toggleAction()};
    }
    // As a click chooses it: the handler decides about the marks.
    void doAction(const QString &name) override
    {
        if (m_action && m_action->isEnabled() && (name == pressAction() || name == toggleAction()))
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QAction> m_action;
    QAccessible::Role m_role;
};

QAccessibleInterface *checkEntryFactory(const QString &className, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    if (!action || className != QLatin1String("QAction"))
        return nullptr;
    // An untagged action yields an invalid QVariant; the null returned then leaves it to Qt's
    // other factories.
    const QVariant kind = action->property(kCheckEntryProperty);
    if (!kind.isValid())
        return nullptr;
    return new CheckEntryAccessible(action, kind.toInt() == int(CheckEntryKind::RadioButton) ? QAccessible::RadioButton
                                                                                             : QAccessible::CheckBox);
}

} // namespace

void announceAsCheckEntry(QAction *action, CheckEntryKind kind)
{
    // Installing it again is a no-op: Qt keeps each factory once.
    QAccessible::installFactory(checkEntryFactory);
    action->setProperty(kCheckEntryProperty, int(kind));
    // With the action as context, the connection ends when the action does, so the captured
    // pointer stays valid. Call this once per action: a second call would connect again and send
    // each event twice.
    QObject::connect(action, &QAction::changed, action, [action] {
        if (!QAccessible::isActive())
            return;
        // In this event the flags name what changed, not the new values: checked means that the
        // mark may differ, even if it was just cleared. changed() does not tell which property it
        // was, so both are named and state() supplies the current values.
        QAccessible::State changed;
        changed.checked = true;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(action, changed);
        QAccessible::updateAccessibility(&event);
    });
}
