/*
 * Forwards each post of the themes' notification to the observer given at construction. That
 * pointer is used unchecked, so it must be valid for as long as the registration lasts.
 */
#include "VLThemesObserver.h"

#include "VLThemeNames.h"

VLThemesObserver::VLThemesObserver(VLThemesObserving* observer)
    : m_observer(observer)
{
}

void VLThemesObserver::registerObservers()
{
    registerNotificationWithName(QString::fromLatin1(VLThemesDidChangeNotification),
                                 [this](const Notification& notification) {
                                     m_observer->themesDidChangeWithNotification(notification);
                                 });
}
