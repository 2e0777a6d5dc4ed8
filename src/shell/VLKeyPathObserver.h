#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// Calls one handler per observed property (key path) of a QObject each time the property's notify
// signal fires, on the thread that changed it. The observed object is not owned; when it is
// destroyed its registrations end with it, so unregistering later is harmless.
class VLKeyPathObserver {
public:
    using Handler = std::function<void()>;

    static std::unique_ptr<VLKeyPathObserver> observerWithObservedObject(QObject* observedObject);
    explicit VLKeyPathObserver(QObject* observedObject);
    ~VLKeyPathObserver();
    VLKeyPathObserver(const VLKeyPathObserver&) = delete;
    VLKeyPathObserver& operator=(const VLKeyPathObserver&) = delete;

    QObject* observedObject() const { return m_observedObject; }
    QStringList observedKeyPaths() const;

    // Replaces an earlier handler of the same key path. The key path names a property with a
    // notify signal.
    void registerKeyPath(const QString& keyPath, Handler block);
    void unregisterKeyPath(const QString& keyPath);
    void unregisterAllKeyPaths();

private:
    class Relay;
    void observedObjectWasDestroyed();

    QPointer<QObject> m_observedObject;
    QString m_observedObjectClassName;
    std::map<QString, std::unique_ptr<Relay>> m_observedKeyPathMap;
    QMetaObject::Connection m_destroyedConnection;
};
