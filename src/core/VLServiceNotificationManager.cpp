/*
 * Sends the hosting-services notifications and reads their contents back. Each public poster picks
 * a name, adds an account or repository ID or the sign-in strings where it has them, and passes
 * everything to the private post(), which settles the thread, filters the changeset and calls the
 * default NotificationCenter. The static readers look in the user info under the same keys the
 * posters write, so a key or a value type must change on both sides together.
 */
#include "VLServiceNotificationManager.h"

#include "MainQueue.h"

VLServiceNotificationManager& VLServiceNotificationManager::sharedManager()
{
    static VLServiceNotificationManager manager;
    return manager;
}

std::optional<VLUpdateChangeset> VLServiceNotificationManager::changeset(const Notification& notification)
{
    // A notification posted without a changeset lacks the key. The lookup then gives an invalid
    // QVariant, which converts to nothing, and the caller gets nullopt rather than an empty
    // changeset.
    const QVariant value =
        notification.userInfo.value(QLatin1String(VLServiceNotificationUserInfoChangesetKey));
    return value.canConvert<VLUpdateChangeset>() ? std::optional(value.value<VLUpdateChangeset>())
                                                 : std::nullopt;
}

void VLServiceNotificationManager::post(const QString& name, const QVariantMap& userInfo,
                                        const std::optional<VLUpdateChangeset>& changeset)
{
    // Off the main thread, post() queues a call to itself and returns, so observers may not have
    // run yet when the caller goes on. The lambda captures copies because the references may point
    // at the caller's temporaries, such as the QString made from a name constant.
    if (!MainQueue::isMainThread()) {
        MainQueue::async([name, userInfo, changeset] { post(name, userInfo, changeset); });
        return;
    }
    // Having no changeset differs from having an empty one: nullopt is still posted, just without
    // the changeset key, while a changeset whose hasUpdates() is false ends here.
    if (changeset && !changeset->hasUpdates())
        return;
    // The changeset goes into a copy of the caller's map, replacing an entry already under that
    // key.
    QVariantMap info = userInfo;
    if (changeset)
        info.insert(QLatin1String(VLServiceNotificationUserInfoChangesetKey),
                    QVariant::fromValue(*changeset));
    // The sender is null, so observers have to tell notifications apart by name and user info.
    NotificationCenter::defaultCenter().post(name, nullptr, info);
}

void VLServiceNotificationManager::postServicesDidUpdateNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    post(QLatin1String(VLServicesDidUpdateNotification), {}, changeset);
}

void VLServiceNotificationManager::postServiceAccountsDidUpdateNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    post(QLatin1String(VLServiceAccountsDidUpdateNotification), {}, changeset);
}

void VLServiceNotificationManager::postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(
    const ObjectID& serviceAccountID, const std::optional<VLUpdateChangeset>& changeset) const
{
    post(QLatin1String(VLServiceRepositoriesDidUpdateNotification),
         {{QLatin1String(VLServiceNotificationUserInfoServiceAccountIDKey),
           QVariant::fromValue(serviceAccountID)}},
         changeset);
}

void VLServiceNotificationManager::postServiceActivitiesDidUpdateNotification() const
{
    post(QLatin1String(VLServiceActivitiesDidUpdateNotification), {}, std::nullopt);
}

void VLServiceNotificationManager::postServiceActivitiesDidUpdateProgressNotification() const
{
    // Shares its name with the variant that takes an account ID. Observers of that name must
    // therefore expect serviceAccountID() to find nothing.
    post(QLatin1String(VLServiceActivitiesDidUpdateProgressNotification), {}, std::nullopt);
}

void VLServiceNotificationManager::postServiceAccountDidAuthorizeNotificationWithAuthCode(
    const QString& authCode, const QString& state) const
{
    // These two keys have no reader in this class; observers take the strings from the user info
    // themselves.
    post(QLatin1String(VLServiceAccountDidAuthorizeNotification),
         {{QLatin1String(VLServiceAccountDidAuthorizeNotificationUserInfoAuthCodeKey), authCode},
          {QLatin1String(VLServiceAccountDidAuthorizeNotificationUserInfoStateKey), state}},
         std::nullopt);
}

ObjectID VLServiceNotificationManager::serviceAccountID(const Notification& notification)
{
    return notification.userInfo.value(QLatin1String(VLServiceNotificationUserInfoServiceAccountIDKey))
        .value<ObjectID>();
}

void VLServiceNotificationManager::postServiceActivitiesDidUpdateProgressNotificationWithServiceAccountID(
    const ObjectID& serviceAccountID) const
{
    post(QLatin1String(VLServiceActivitiesDidUpdateProgressNotification),
         {{QLatin1String(VLServiceNotificationUserInfoServiceAccountIDKey),
           QVariant::fromValue(serviceAccountID)}},
         std::nullopt);
}

void VLServiceNotificationManager::postServicePublicKeysDidUpdateNotificationWithServiceAccountID(
    const ObjectID& serviceAccountID, const std::optional<VLUpdateChangeset>& changeset) const
{
    post(QLatin1String(VLServicePublicKeysDidUpdateNotification),
         {{QLatin1String(VLServiceNotificationUserInfoServiceAccountIDKey),
           QVariant::fromValue(serviceAccountID)}},
         changeset);
}

ObjectID VLServiceNotificationManager::serviceRepositoryID(const Notification& notification)
{
    // A missing key, or a value that does not convert, yields a default-constructed ObjectID. That
    // is what a notification carrying only an account ID gives here.
    return notification.userInfo.value(QLatin1String(VLServiceNotificationUserInfoServiceRepositoryIDKey))
        .value<ObjectID>();
}

void VLServiceNotificationManager::postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(
    const ObjectID& serviceRepositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    // The ID names the repository, not a pull request; which records changed can only come from
    // the changeset, when there is one.
    post(QLatin1String(VLServicePullRequestsDidUpdateNotification),
         {{QLatin1String(VLServiceNotificationUserInfoServiceRepositoryIDKey),
           QVariant::fromValue(serviceRepositoryID)}},
         changeset);
}

void VLServiceNotificationManager::postServicePullRequestCommentsDidUpdateNotificationWithServiceRepositoryID(
    const ObjectID& serviceRepositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    post(QLatin1String(VLServicePullRequestCommentsDidUpdateNotification),
         {{QLatin1String(VLServiceNotificationUserInfoServiceRepositoryIDKey),
           QVariant::fromValue(serviceRepositoryID)}},
         changeset);
}
