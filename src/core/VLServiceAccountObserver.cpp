/*
 * Registers one handler per notification name; each handler compares the account ID in the
 * notification with the stored one before it calls the matching method of the observer. The
 * observer is a raw pointer that is not owned here, so it must stay alive while the registrations
 * last.
 */
#include "VLServiceAccountObserver.h"

#include "VLServiceAccountObserving.h"
#include "VLServiceNotificationManager.h"

VLServiceAccountObserver::VLServiceAccountObserver(ObjectID serviceAccountID,
                                                   VLServiceAccountObserving* observer)
    : m_serviceAccountID(std::move(serviceAccountID))
    , m_observer(observer)
{
}

VLServiceAccountObserver::~VLServiceAccountObserver()
{
    // The handlers capture this, so they have to be gone before the members they read are
    // destroyed.
    stopObserving();
}

void VLServiceAccountObserver::registerObservers()
{
    // The call through the member pointer stays virtual: an operation the observer does not
    // override ends in the empty base body.
    const auto forward = [this](const char* name,
                                void (VLServiceAccountObserving::*action)(const Notification&)) {
        registerNotificationWithName(
            QString::fromLatin1(name), [this, action](const Notification& notification) {
                if (VLServiceNotificationManager::serviceAccountID(notification) == m_serviceAccountID)
                    (m_observer->*action)(notification);
            });
    };
    forward(VLServiceRepositoriesDidUpdateNotification,
            &VLServiceAccountObserving::serviceRepositoriesDidUpdate);
    forward(VLServicePublicKeysDidUpdateNotification, &VLServiceAccountObserving::servicePublicKeysDidUpdate);
    forward(VLServiceActivitiesDidUpdateProgressNotification,
            &VLServiceAccountObserving::serviceActivitiesDidUpdateProgress);
}
