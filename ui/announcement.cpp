#include "ui/form.h"

#include <QAccessible>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>

namespace {

// Qt before 6.8 has no announcement, and its bridge tells a changed name or
// description by the object alone, which Orca 43 does not speak. What a
// screen reader speaks wherever the focus is, is a notification that shows:
// an empty widget of the client area that is shown and hidden at once.
class Notification final : public QWidget
{
public:
    explicit Notification(QWidget *parent) : QWidget(parent)
    {
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
};

QAccessibleInterface *notificationFactory(const QString &, QObject *object)
{
    // Notification has no meta-object of its own, so it is told apart by its type.
    if (auto *notification = dynamic_cast<Notification *>(object))
        return new QAccessibleWidget(notification, QAccessible::Notification);
    return nullptr;
}

} // namespace
#endif

void Form::announce(const std::string &text)
{
    if (!QAccessible::isActive() || text.empty())
        return;
    const QString message = QString::fromStdString(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), message);
    QAccessible::updateAccessibility(&event);
#else
    QWidget *area = clientArea();
    Notification *notification = nullptr;
    for (QObject *child : area->children())
        if (auto *found = dynamic_cast<Notification *>(child))
            notification = found;
    if (!notification) {
        // Installing it again is a no-op: Qt keeps each factory once.
        QAccessible::installFactory(notificationFactory);
        notification = new Notification(area);
    }
    notification->setAccessibleName(message);
    notification->show();
    notification->hide();
#endif
}
