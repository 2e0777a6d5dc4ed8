/*
 * Posts the two navigation notices to the default notification centre, passing nothing of the
 * controller but its address as sender.
 */
#include "VLNavigationNotificationManager.h"

#include "NotificationCenter.h"

VLNavigationNotificationManager& VLNavigationNotificationManager::sharedManager()
{
    static VLNavigationNotificationManager manager;
    return manager;
}

void VLNavigationNotificationManager::postNavigationURLDidChangeNotification(
    const VLNavigationController& navigationController)
{
    // VLNavigationObserver returns the same address from notificationObject(), so the reference
    // must name the controller object itself, not a copy.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLNavigationURLDidChangeNotification),
                                             &navigationController);
}

void VLNavigationNotificationManager::postNavigationPathComponentsDidChangeNotification(
    const VLNavigationController& navigationController)
{
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(VLNavigationPathComponentsDidChangeNotification), &navigationController);
}
