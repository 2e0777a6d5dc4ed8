/*
 * Connects a property's notify signal, found by name at run time, to a small relay object that
 * calls the handler. The map owns one relay per key path, and removing an entry ends that
 * observation. The observed object's destroyed signal empties the map, and the guarded pointer
 * then makes later registrations stop early.
 */
#include "VLKeyPathObserver.h"

#include "Assert.h"

#include <QMetaProperty>

// Receives one property's notify signal and calls its handler.
class VLKeyPathObserver::Relay : public QObject {
    Q_OBJECT
public:
    explicit Relay(Handler handler)
        : m_handler(std::move(handler))
    {
    }
    QMetaObject::Connection connection;

public Q_SLOTS:
    void propertyDidChange() { m_handler(); }

private:
    Handler m_handler;
};

std::unique_ptr<VLKeyPathObserver> VLKeyPathObserver::observerWithObservedObject(QObject* observedObject)
{
    return std::make_unique<VLKeyPathObserver>(observedObject);
}

VLKeyPathObserver::VLKeyPathObserver(QObject* observedObject)
    : m_observedObject(observedObject)
{
    VL_PARAMETER_ASSERT(observedObject, "observedObject");
    if (!observedObject)
        return;
    // Kept as text because the messages need it after the object is gone.
    m_observedObjectClassName = QString::fromLatin1(observedObject->metaObject()->className());
    m_destroyedConnection =
        QObject::connect(observedObject, &QObject::destroyed, [this] { observedObjectWasDestroyed(); });
}

VLKeyPathObserver::~VLKeyPathObserver()
{
    unregisterAllKeyPaths();
    // The lambda holds a bare this, so it must not stay connected once the observer is gone.
    QObject::disconnect(m_destroyedConnection);
}

QStringList VLKeyPathObserver::observedKeyPaths() const
{
    QStringList keyPaths;
    for (const auto& entry : m_observedKeyPathMap)
        keyPaths.append(entry.first);
    return keyPaths;
}

void VLKeyPathObserver::registerKeyPath(const QString& keyPath, Handler block)
{
    VL_PARAMETER_ASSERT(!keyPath.isEmpty(), "keyPath");
    VL_PARAMETER_ASSERT(static_cast<bool>(block), "block");
    if (keyPath.isEmpty() || !block)
        return;
    // This comes before the checks below, so a registration that fails there has already dropped
    // the earlier handler.
    unregisterKeyPath(keyPath);
    VL_ASSERT(
        m_observedObject,
        QStringLiteral("Observed object “%1” has already been deallocated").arg(m_observedObjectClassName));
    if (!m_observedObject)
        return;
    const QMetaObject* metaObject = m_observedObject->metaObject();
    // An unknown name gives index -1 and an invalid property, whose hasNotifySignal is false, so
    // the check below covers it too.
    const QMetaProperty property =
        metaObject->property(metaObject->indexOfProperty(keyPath.toLatin1().constData()));
    VL_ASSERT(property.hasNotifySignal(),
              QStringLiteral("“%1” has no observable property “%2”").arg(m_observedObjectClassName, keyPath));
    if (!property.hasNotifySignal())
        return;
    auto relay = std::make_unique<Relay>(std::move(block));
    // The slot takes no arguments, so it fits notify signals with or without parameters, such as
    // widthChanged(int).
    const QMetaMethod slot =
        relay->metaObject()->method(relay->metaObject()->indexOfSlot("propertyDidChange()"));
    relay->connection =
        QObject::connect(m_observedObject, property.notifySignal(), relay.get(), slot, Qt::DirectConnection);
    m_observedKeyPathMap[keyPath] = std::move(relay);
}

void VLKeyPathObserver::unregisterKeyPath(const QString& keyPath)
{
    VL_PARAMETER_ASSERT(!keyPath.isEmpty(), "keyPath");
    const auto it = m_observedKeyPathMap.find(keyPath);
    if (it == m_observedKeyPathMap.end())
        return;
    QObject::disconnect(it->second->connection);
    m_observedKeyPathMap.erase(it);
}

void VLKeyPathObserver::unregisterAllKeyPaths()
{
    // The key passed is a reference into the entry being erased; unregisterKeyPath must not read
    // it after the erase.
    while (!m_observedKeyPathMap.empty())
        unregisterKeyPath(m_observedKeyPathMap.begin()->first);
}

void VLKeyPathObserver::observedObjectWasDestroyed()
{
    // The object's connections went with it; only our bookkeeping is left to drop.
    m_observedKeyPathMap.clear();
}

#include "VLKeyPathObserver.moc"
