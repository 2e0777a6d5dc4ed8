/*
 * Passes each global-configuration notification on to the function given at construction, once
 * registerObservers has hooked it up.
 */
#include "VLGitGlobalConfigObserver.h"

#include "VLGitGlobalConfigManager.h"

// The function must not be empty, because it is called without a test.
VLGitGlobalConfigObserver::VLGitGlobalConfigObserver(
    std::function<void(const Notification&)> globalConfigDidUpdate)
    : m_globalConfigDidUpdate(std::move(globalConfigDidUpdate))
{
}

void VLGitGlobalConfigObserver::registerObservers()
{
    registerNotificationWithName(
        QString::fromLatin1(VLGitGlobalConfigDidUpdateNotification),
        [this](const Notification& notification) { m_globalConfigDidUpdate(notification); });
}
