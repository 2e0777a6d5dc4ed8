#pragma once

#include <QDBusVirtualObject>
#include <QList>
#include <QVariantMap>

// Stands in for the desktop's notification service on a test's private session bus (see
// PrivateSessionBus.h) and records what reaches it.
class FakeNotificationService : public QDBusVirtualObject {
public:
    struct Received {
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    // Takes the service's name and path on the session bus.
    bool registerOnSessionBus();
    const QList<Received>& received() const { return m_received; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QList<Received> m_received;
};
