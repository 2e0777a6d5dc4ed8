/*
 * The receiving end of a theme change, called by VLThemesObserver with the posted notification.
 */
#pragma once

#include "NotificationCenter.h"

// Told of every "themesDidChange".
class VLThemesObserving {
public:
    virtual ~VLThemesObserving() = default;
    virtual void themesDidChangeWithNotification(const Notification& notification) = 0;
};
