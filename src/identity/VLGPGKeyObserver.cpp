/*
 * Passes the key-update notification, which it registers for by name, to the handler taken at
 * construction; the callback uses this observer's own pointer.
 */
#include "VLGPGKeyObserver.h"

#include "VLGPGKeyManager.h"

VLGPGKeyObserver::VLGPGKeyObserver(std::function<void(const Notification&)> gpgKeysDidUpdate)
    : m_gpgKeysDidUpdate(std::move(gpgKeysDidUpdate))
{
}

void VLGPGKeyObserver::registerObservers()
{
    registerNotificationWithName(
        QString::fromLatin1(VLGPGKeysDidUpdateNotification),
        [this](const Notification& notification) { m_gpgKeysDidUpdate(notification); });
}
