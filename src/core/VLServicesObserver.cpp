/*
 * Turns posted notifications into virtual calls: each name is registered with a closure that
 * passes the notification to the matching member of the observer.
 */
#include "VLServicesObserver.h"

#include "VLServiceNotificationManager.h"
#include "VLServicesObserving.h"

VLServicesObserver::VLServicesObserver(VLServicesObserving* observer)
    : m_observer(observer)
{
}

VLServicesObserver::~VLServicesObserver()
{
    // The closures registered below capture this and read m_observer, so they have to be
    // unregistered here, while this part of the object still exists.
    stopObserving();
}

void VLServicesObserver::registerObservers()
{
    const auto forward = [this](const char* name, void (VLServicesObserving::*action)(const Notification&)) {
        // The closure handed on copies the pointer to member, since it runs after forward and its
        // parameters are gone.
        registerNotificationWithName(
            QString::fromLatin1(name),
            [this, action](const Notification& notification) { (m_observer->*action)(notification); });
    };
    forward(VLServicesDidUpdateNotification, &VLServicesObserving::servicesDidUpdate);
    forward(VLServiceAccountsDidUpdateNotification, &VLServicesObserving::serviceAccountsDidUpdate);
    forward(VLServiceRepositoriesDidUpdateNotification, &VLServicesObserving::serviceRepositoriesDidUpdate);
    forward(VLServicePullRequestsDidUpdateNotification, &VLServicesObserving::servicePullRequestsDidUpdate);
    forward(VLServicePullRequestCommentsDidUpdateNotification,
            &VLServicesObserving::servicePullRequestCommentsDidUpdate);
    forward(VLServiceAccountDidAuthorizeNotification, &VLServicesObserving::serviceAccountDidAuthorize);
    forward(VLServiceActivitiesDidUpdateNotification, &VLServicesObserving::serviceActivitiesDidUpdate);
}
