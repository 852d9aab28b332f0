#include "ui/menuitem.h"

#include <QAction>
#include <QPointer>
#include <QSignalBlocker>

// Guarded: the menu owns the action and may destroy it first.
struct MenuItem::Guard {
    QPointer<QAction> action;
};

MenuItem::MenuItem(std::string name, QAction *action)
    : m_name(std::move(name)), m_action(std::make_unique<Guard>(Guard{action}))
{
    action->setObjectName(QString::fromStdString(m_name));
    // A checkable action flips its own mark before triggered() arrives; this slot
    // is connected first, so it undoes the flip before the handler sees the item.
    QObject::connect(action, &QAction::triggered, action, [this, action](bool checked) {
        if (action->isCheckable()) {
            const QSignalBlocker blocker(action);
            action->setChecked(!checked);
        }
        if (onClick)
            onClick(this);
    });
}

MenuItem::~MenuItem() = default;

QAction *MenuItem::action() const { return m_action->action.data(); }

std::string MenuItem::caption() const { return action()->text().toStdString(); }

bool MenuItem::checked() const { return action()->isChecked(); }

void MenuItem::setChecked(bool checked)
{
    // Qt draws a mark only on a checkable action.
    if (checked && !action()->isCheckable())
        action()->setCheckable(true);
    action()->setChecked(checked);
}

bool MenuItem::enabled() const { return action()->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { action()->setEnabled(enabled); }
