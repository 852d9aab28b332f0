#pragma once

#include "ui/types.h"

#include <memory>
#include <string>

class QAction;

// An entry of the main menu. Its check mark changes only when the program sets
// it: choosing the entry runs its handler and nothing else.
class MenuItem : public Object
{
public:
    MenuItem(std::string name, QAction *action);
    ~MenuItem() override;

    const std::string &name() const { return m_name; }
    std::string caption() const;
    bool checked() const;
    void setChecked(bool checked);
    bool enabled() const;
    void setEnabled(bool enabled);

    NotifyEvent onClick;

private:
    struct Guard;
    QAction *action() const;

    std::string m_name;
    std::unique_ptr<Guard> m_action;
};
