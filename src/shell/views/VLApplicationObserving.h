/*
 * Receiving side of the application notifications: the handlers have empty bodies, so an
 * implementer overrides just those it needs. The observer holds its delegate weakly, so something
 * else has to own the implementer through a shared_ptr.
 */
#pragma once

#include "NotificationCenter.h"

// Party of VLApplicationObserver; each method gets the application notification named after it.
class VLApplicationObserving {
public:
    virtual ~VLApplicationObserving() = default;
    // Overrides here and below must keep the exact parameter type; a method taking anything else
    // would only hide the empty body and not be called through this interface.
    virtual void applicationDidBecomeActiveNotification(const Notification&) {}
    virtual void applicationDidHideNotification(const Notification&) {}
    virtual void applicationDidFinishLaunchingNotification(const Notification&) {}
    virtual void applicationDidResignActiveNotification(const Notification&) {}
    virtual void applicationDidUnhideNotification(const Notification&) {}
    virtual void applicationDidUpdateNotification(const Notification&) {}
    virtual void applicationWillBecomeActiveNotification(const Notification&) {}
    virtual void applicationWillHideNotification(const Notification&) {}
    virtual void applicationWillFinishLaunchingNotification(const Notification&) {}
    virtual void applicationWillResignActiveNotification(const Notification&) {}
    virtual void applicationWillUnhideNotification(const Notification&) {}
    virtual void applicationWillUpdateNotification(const Notification&) {}
    virtual void applicationWillTerminateNotification(const Notification&) {}
    virtual void applicationDidChangeScreenParametersNotification(const Notification&) {}
};
