#pragma once

#include "KDObserver.h"

// Calls its owner's handler each time the global identity or signing settings changed.
class VLGitGlobalConfigObserver : public KDObserver {
public:
    explicit VLGitGlobalConfigObserver(std::function<void(const Notification&)> globalConfigDidUpdate);

protected:
    void registerObservers() override;

private:
    const std::function<void(const Notification&)> m_globalConfigDidUpdate;
};
