#include "ui/menuitem.h"

#include <QAction>
#include <QSignalBlocker>

MenuItem::MenuItem(std::string name, QAction *action)
    : m_name(std::move(name)), m_action(action)
{
    m_action->setObjectName(QString::fromStdString(m_name));
    // A checkable action flips its own mark before triggered() arrives; this slot
    // is connected first, so it undoes the flip before the handler sees the item.
    QObject::connect(m_action, &QAction::triggered, m_action, [this](bool checked) {
        if (m_action->isCheckable()) {
            const QSignalBlocker blocker(m_action);
            m_action->setChecked(!checked);
        }
        if (onClick)
            onClick(this);
    });
}

std::string MenuItem::caption() const { return m_action->text().toStdString(); }

bool MenuItem::checked() const { return m_action->isChecked(); }

void MenuItem::setChecked(bool checked)
{
    // Qt draws a mark only on a checkable action.
    if (checked && !m_action->isCheckable())
        m_action->setCheckable(true);
    m_action->setChecked(checked);
}

bool MenuItem::enabled() const { return m_action->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { m_action->setEnabled(enabled); }
