/*
 * Receives each tag order change as the raw notification, settings inside.
 */
#pragma once

#include "NotificationCenter.h"

class VLViewSettingsObserving {
public:
    virtual ~VLViewSettingsObserving() = default;
    virtual void tagsSortSettingsDidChange(const Notification& notification) = 0;
};
