#pragma once

#include "NotificationCenter.h"
#include "VLUserDefaultsKeyObserving.h"

#include <QSet>
#include <QStringList>
#include <memory>

class UserDefaults;

// Tells its party about changes of chosen keys of the standard user defaults, between
// startObserving and stopObserving, with the new and the old value. The keys set when it starts
// are the ones observed until it stops; it stops when destroyed.
class VLUserDefaultsKeyObserver {
public:
    static std::unique_ptr<VLUserDefaultsKeyObserver>
    userDefaultsObserverWithDelegate(const std::weak_ptr<VLUserDefaultsKeyObserving>& observer);
    explicit VLUserDefaultsKeyObserver(std::weak_ptr<VLUserDefaultsKeyObserving> observer,
                                       QStringList keys = {});
    ~VLUserDefaultsKeyObserver();
    VLUserDefaultsKeyObserver(const VLUserDefaultsKeyObserver&) = delete;
    VLUserDefaultsKeyObserver& operator=(const VLUserDefaultsKeyObserver&) = delete;

    // Does nothing while no keys are set.
    void startObserving();
    void stopObserving();
    bool isObserving() const { return m_observing; }

    QStringList keys() const { return m_keys; }
    void setKeys(const QStringList& keys) { m_keys = keys; }

private:
    void keyDidChange(const QString& key, const QVariant& newValue);

    bool m_observing = false;
    std::weak_ptr<VLUserDefaultsKeyObserving> m_observer;
    QStringList m_keys;
    QSet<QString> m_observedKeys;
    QVariantMap m_lastValues;
    ObserverToken m_token;
    // Lets reports queued from other threads find out that this observer is gone.
    std::shared_ptr<VLUserDefaultsKeyObserver*> m_self;
};
