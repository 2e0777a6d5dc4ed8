/*
 * Answers Notify calls at the standard notification path, keeping four of the eight arguments of
 * each call in arrival order.
 */
#include "FakeNotificationService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>

bool FakeNotificationService::registerOnSessionBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), this) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

bool FakeNotificationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QVariantList arguments = message.arguments();
    // Returning false leaves the message unhandled, and QtDBus then answers the caller with an
    // error.
    if (message.member() != QLatin1String("Notify") || arguments.size() != 8)
        return false;
    m_received.append({arguments[0].toString(), arguments[3].toString(), arguments[4].toString(),
                       qdbus_cast<QVariantMap>(arguments[6])});
    // The count after appending serves as the notification id: 1 for the first, so never the
    // reserved 0.
    connection.send(message.createReply(QVariant::fromValue(uint(m_received.size()))));
    return true;
}
