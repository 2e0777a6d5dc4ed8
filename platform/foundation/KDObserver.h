#pragma once

#include "NotificationCenter.h"

#include <atomic>
#include <functional>
#include <vector>

// Base of notification observers: a subclass registers (name, action) pairs in registerObservers;
// between startObserving and stopObserving each arriving notification from notificationObject()
// (any sender when null) is handed to its action.
class KDObserver {
public:
    using Action = std::function<void(const Notification&)>;

    KDObserver() = default;
    virtual ~KDObserver(); // stops observing
    KDObserver(const KDObserver&) = delete;
    KDObserver& operator=(const KDObserver&) = delete;

    void startObserving();
    void stopObserving();
    bool isObserving() const { return m_observing; }

protected:
    virtual void registerObservers() = 0;
    virtual const void* notificationObject() const { return nullptr; }
    virtual NotificationCenter& notificationCenter() const { return NotificationCenter::defaultCenter(); }
    // The action runs only while the observer is observing; subclasses that forward to a weakly
    // held target check that it still lives inside the action.
    void registerNotificationWithName(const QString& name, Action action);

private:
    std::atomic<bool> m_observing{false};
    std::vector<ObserverToken> m_tokens;
};
