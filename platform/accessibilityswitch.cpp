#include "platform/accessibilityswitch.h"

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <dbus/dbus.h>
#endif

namespace platform {

bool accessibilityAlwaysOn() { return qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"); }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// Qt 6.4's bridge is told what it missed: only its private interface hears it.
void switchBridgeOn()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = integration ? integration->accessibility() : nullptr;
    auto *bridge = dynamic_cast<QObject *>(accessibility);
    if (bridge && !accessibility->isActive())
        QMetaObject::invokeMethod(bridge, "enabledChanged", Q_ARG(bool, true));
}

// Listens on the session-bus connection of the probe for at-spi2's status to
// turn on, then switches the bridge on and lets the connection go.
class StatusWatch final : public QObject
{
public:
    // The probe asked the bus for the status's changes on this connection.
    explicit StatusWatch(BusConnection bus) : QObject(QCoreApplication::instance()), m_bus(std::move(bus))
    {
        int fd = -1;
        if (dbus_connection_get_unix_fd(m_bus.get(), &fd)) {
            m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &StatusWatch::read);
        }
        // What libdbus has read already, past the probe's answers.
        read();
    }

private:
    void read()
    {
        if (!m_bus)
            return;
        const bool connected = dbus_connection_read_write(m_bus.get(), 0);
        bool on = false;
        while (DBusMessage *message = dbus_connection_pop_message(m_bus.get())) {
            DBusMessageIter arguments;
            // The interface's name, then the properties that changed.
            if (dbus_message_is_signal(message, DBUS_INTERFACE_PROPERTIES, "PropertiesChanged")
                && dbus_message_iter_init(message, &arguments) && dbus_message_iter_next(&arguments))
                on = on || accessibilityStatusIn(&arguments).enabled;
            dbus_message_unref(message);
        }
        if (on)
            switchBridgeOn();
        if (on || !connected || !m_notifier) {
            if (m_notifier)
                m_notifier->setEnabled(false);
            m_bus.reset();
            deleteLater();
        }
    }

    BusConnection m_bus;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace

Keep keepsSessionConnection() { return Keep::Connection; }

void switchAccessibilityOnWhenAsked(const AccessibilityStatus &status, BusConnection sessionBus)
{
    if (!status.known || status.enabled || accessibilityAlwaysOn())
        // Once the event loop runs: the windows are made, and the bridge with them.
        QMetaObject::invokeMethod(QCoreApplication::instance(), switchBridgeOn, Qt::QueuedConnection);
    else if (sessionBus)
        new StatusWatch(std::move(sessionBus));
}

#else

Keep keepsSessionConnection() { return Keep::No; }

// By value as declared; Qt 6.8 and later keep no connection, so this one is empty.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void switchAccessibilityOnWhenAsked(const AccessibilityStatus &, BusConnection) {}

#endif

} // namespace platform
