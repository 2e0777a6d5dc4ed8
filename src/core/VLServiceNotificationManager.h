#pragma once

#include "NotificationCenter.h"
#include "VLUpdateChangeset.h"

#include <optional>

inline constexpr char VLServicesDidUpdateNotification[] = "VLServicesDidUpdateNotification";
inline constexpr char VLServiceAccountsDidUpdateNotification[] = "VLServiceAccountsDidUpdateNotification";
inline constexpr char VLServiceRepositoriesDidUpdateNotification[] =
    "VLServiceRepositoriesDidUpdateNotification";
inline constexpr char VLServicePublicKeysDidUpdateNotification[] = "VLServicePublicKeysDidUpdateNotification";
inline constexpr char VLServicePullRequestsDidUpdateNotification[] =
    "VLServicePullRequestsDidUpdateNotification";
inline constexpr char VLServicePullRequestCommentsDidUpdateNotification[] =
    "VLServicePullRequestCommentsDidUpdateNotification";
inline constexpr char VLServiceActivitiesDidUpdateNotification[] = "VLServiceActivitiesDidUpdateNotification";
inline constexpr char VLServiceActivitiesDidUpdateProgressNotification[] =
    "VLServiceActivitiesDidUpdateProgressNotification";

inline constexpr char VLServiceNotificationUserInfoChangesetKey[] = "changeset";
// The account (or organisation) whose repositories a repositories notification is about.
inline constexpr char VLServiceNotificationUserInfoServiceAccountIDKey[] = "serviceAccountID";
// The service repository a pull-request or comment notification is about.
inline constexpr char VLServiceNotificationUserInfoServiceRepositoryIDKey[] = "serviceRepositoryID";
// A browser sign-in's redirect came back through the application's URL scheme.
inline constexpr char VLServiceAccountDidAuthorizeNotification[] = "VLServiceAccountDidAuthorizeNotification";
inline constexpr char VLServiceAccountDidAuthorizeNotificationUserInfoAuthCodeKey[] =
    "VLServiceAccountDidAuthorizeNotificationUserInfoAuthCodeKey";
inline constexpr char VLServiceAccountDidAuthorizeNotificationUserInfoStateKey[] =
    "VLServiceAccountDidAuthorizeNotificationUserInfoStateKey";

// The only poster of the hosting-services notifications: always on the main thread (a post from
// another thread is queued there with its values), and a changeset that changed nothing posts
// nothing. Holds no state.
class VLServiceNotificationManager {
public:
    static VLServiceNotificationManager& sharedManager();

    static std::optional<VLUpdateChangeset> changeset(const Notification& notification);
    // The account a notification is about; null for one about no account.
    static ObjectID serviceAccountID(const Notification& notification);
    static ObjectID serviceRepositoryID(const Notification& notification);

    void
    postServicesDidUpdateNotificationWithChangeset(const std::optional<VLUpdateChangeset>& changeset) const;
    void postServiceAccountsDidUpdateNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(
        const ObjectID& serviceAccountID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postServiceActivitiesDidUpdateNotification() const;
    void postServiceActivitiesDidUpdateProgressNotification() const;
    void postServiceActivitiesDidUpdateProgressNotificationWithServiceAccountID(
        const ObjectID& serviceAccountID) const;
    void postServicePublicKeysDidUpdateNotificationWithServiceAccountID(
        const ObjectID& serviceAccountID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postServiceAccountDidAuthorizeNotificationWithAuthCode(const QString& authCode,
                                                                const QString& state) const;
    void postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(
        const ObjectID& serviceRepositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postServicePullRequestCommentsDidUpdateNotificationWithServiceRepositoryID(
        const ObjectID& serviceRepositoryID, const std::optional<VLUpdateChangeset>& changeset) const;

private:
    static void post(const QString& name, const QVariantMap& userInfo,
                     const std::optional<VLUpdateChangeset>& changeset);
};
