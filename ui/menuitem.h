#pragma once

#include "ui/control.h"

#include <string>

#include <QAction>
#include <QPointer>

// An entry of the main menu. Its check mark changes only when the program sets
// it: choosing the entry runs its handler and nothing else.
class MenuItem : public Object
{
public:
    MenuItem(std::string name, QAction *action);

    const std::string &name() const { return m_name; }
    std::string caption() const;
    bool checked() const;
    void setChecked(bool checked);
    bool enabled() const;
    void setEnabled(bool enabled);

    NotifyEvent onClick;

    QAction *action() const { return m_action.data(); }

private:
    std::string m_name;
    QPointer<QAction> m_action;
};
