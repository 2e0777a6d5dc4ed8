#pragma once

#include "NotificationCenter.h"

// Delegate of VLGitRepositoriesObserver; called on the main thread.
class VLGitRepositoriesObserving {
public:
    virtual ~VLGitRepositoriesObserving() = default;

    virtual void repositoriesDidUpdate(const Notification& notification) { Q_UNUSED(notification) }
};
