#pragma once

#include "NotificationCenter.h"
#include "ObjectID.h"
#include "VLUpdateChangeset.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// Posted by VLGitNotificationManager.
inline constexpr char VLGitRepositoriesDidUpdateNotification[] = "VLGitRepositoriesDidUpdateNotification";
inline constexpr char VLGitRepositoryDidChangeNotification[] = "VLGitRepositoryDidChangeNotification";
inline constexpr char VLGitRepositoryDidUpdateNotification[] = "VLGitRepositoryDidUpdateNotification";
inline constexpr char VLGitRepositoryDidUpdateStatsNotification[] =
    "VLGitRepositoryDidUpdateStatsNotification";
inline constexpr char VLGitRepositoryDidUpdateBranchesNotification[] =
    "VLGitRepositoryDidUpdateBranchesNotification";
inline constexpr char VLGitRepositoryDidUpdateTagsNotification[] = "VLGitRepositoryDidUpdateTagsNotification";
inline constexpr char VLGitRepositoryDidUpdateRemotesNotification[] =
    "VLGitRepositoryDidUpdateRemotesNotification";
inline constexpr char VLGitRepositoryDidUpdateRemotesServiceRepositoryNotification[] =
    "VLGitRepositoryDidUpdateRemotesServiceRepositoryNotification";
inline constexpr char VLGitRepositoryDidUpdateStashesNotification[] =
    "VLGitRepositoryDidUpdateStashesNotification";
// A reflog changed outside the app while no ref did (a reset to the same commit, for one): no
// record tells of it, so views that show a reflog read it again.
inline constexpr char VLGitRepositoryDidUpdateRefLogNotification[] = "VLGitRepositoryDidUpdateRefLogNotification";
inline constexpr char VLGitRepositoryDidUpdateSubmodulesNotification[] =
    "VLGitRepositoryDidUpdateSubmodulesNotification";
inline constexpr char VLGitRepositoryDidChangeWorkingTreeNotification[] =
    "VLGitRepositoryDidChangeWorkingTreeNotification";
inline constexpr char VLGitRepositoryDidUpdateWorkingTreeNotification[] =
    "VLGitRepositoryDidUpdateWorkingTreeNotification";
inline constexpr char VLGitRepositoryDidStartRemoteOperationNotification[] =
    "VLGitRepositoryDidStartRemoteOperationNotification";
inline constexpr char VLGitRepositoryDidFinishRemoteOperationNotification[] =
    "VLGitRepositoryDidFinishRemoteOperationNotification";
inline constexpr char VLGitRemoteActivitiesDidUpdateNotification[] =
    "VLGitRemoteActivitiesDidUpdateNotification";
inline constexpr char VLGitRemoteActivitiesDidUpdateProgressNotification[] =
    "VLGitRemoteActivitiesDidUpdateProgressNotification";
inline constexpr char VLGitRepositoryActivitiesDidUpdateNotification[] =
    "VLGitRepositoryActivitiesDidUpdateNotification";
inline constexpr char VLGitRepositoryActivitiesDidUpdateProgressNotification[] =
    "VLGitRepositoryActivitiesDidUpdateProgressNotification";
inline constexpr char VLGitWorkingCopyActivitiesDidUpdateNotification[] =
    "VLGitWorkingCopyActivitiesDidUpdateNotification";
inline constexpr char VLGitWorkingCopyActivityDidUpdateProgressNotification[] =
    "VLGitWorkingCopyActivityDidUpdateProgressNotification";
inline constexpr char VLGitRepositoryDidStartOperationNotification[] =
    "VLGitRepositoryDidStartOperationNotification";
inline constexpr char VLGitRepositoryDidFinishOperationNotification[] =
    "VLGitRepositoryDidFinishOperationNotification";

// Posted by actions, through postNotificationWithName on the main thread.
inline constexpr char VLGitRepositoryWillUpdateWorkingCopyNotification[] =
    "VLGitRepositoryWillUpdateWorkingCopyNotification";
inline constexpr char VLGitRepositoryDidUpdateWorkingCopyNotification[] =
    "VLGitRepositoryDidUpdateWorkingCopyNotification";
inline constexpr char VLGitRepositoryDidStartCheckoutNotification[] =
    "VLGitRepositoryDidStartCheckoutNotification";
inline constexpr char VLGitRepositoryDidFinishCheckoutNotification[] =
    "VLGitRepositoryDidFinishCheckoutNotification";
inline constexpr char VLGitRepositoryDidStartResetNotification[] = "VLGitRepositoryDidStartResetNotification";
inline constexpr char VLGitRepositoryDidResetCheckoutNotification[] =
    "VLGitRepositoryDidResetCheckoutNotification";
inline constexpr char VLGitRepositoryDidStartCommitNotification[] =
    "VLGitRepositoryDidStartCommitNotification";
inline constexpr char VLGitRepositoryDidFinishCommitNotification[] =
    "VLGitRepositoryDidFinishCommitNotification";
inline constexpr char VLGitRepositoryDidStartMergeNotification[] = "VLGitRepositoryDidStartMergeNotification";
inline constexpr char VLGitRepositoryDidFinishMergeNotification[] =
    "VLGitRepositoryDidFinishMergeNotification";
inline constexpr char VLGitRepositoryWillContinueMergeNotification[] =
    "VLGitRepositoryWillContinueMergeNotification";
inline constexpr char VLGitRepositoryDidContinueMergeNotification[] =
    "VLGitRepositoryDidContinueMergeNotification";
inline constexpr char VLGitRepositoryDidAbortMergeNotification[] = "VLGitRepositoryDidAbortMergeNotification";
// A pull whose run ended well, but whose local changes did not come back on top of it (git refused
// them, or they came back with conflicts): the run's record must not read as finished. The run's
// identifier is under VLGitRemoteActivityUserInfoRemoteActivityKey, the error under
// VLGitNotificationErrorKey.
inline constexpr char VLGitPullDidNotRestoreLocalChangesNotification[] =
    "VLGitPullDidNotRestoreLocalChangesNotification";

// Observed by repository observers; nothing posts them.
inline constexpr char VLGitRepositoryDidStartCloningNotification[] =
    "VLGitRepositoryDidStartCloningNotification";
inline constexpr char VLGitRepositoryDidFinishCloningNotification[] =
    "VLGitRepositoryDidFinishCloningNotification";
inline constexpr char VLGitRepositoryDidClearCloningQueueNotification[] =
    "VLGitRepositoryDidClearCloningQueueNotification";
inline constexpr char VLGitRepositoryDidUpdateWorkingTreeEntriesNotification[] =
    "VLGitRepositoryDidUpdateWorkingTreeEntriesNotification";

// User-info keys.
inline constexpr char VLGitNotificationUserInfoChangesetKey[] = "VLGitNotificationUserInfoChangesetKey";
// The repository record's ObjectID; present in every notification that concerns one repository.
inline constexpr char VLGitNotificationUserInfoRepositoryIDKey[] = "VLGitNotificationUserInfoRepositoryIDKey";
inline constexpr char VLGitRemoteActivityUserInfoRemoteActivityKey[] =
    "VLGitRemoteActivityUserInfoRemoteActivityKey";
inline constexpr char VLGitUpdateStatusUserInfoActionKey[] = "VLGitUpdateStatusUserInfoActionKey";
inline constexpr char VLGitUpdateStatusUserInfoRevisionKey[] = "VLGitUpdateStatusUserInfoRevisionKey";
inline constexpr char VLGitNotificationErrorKey[] = "VLGitNotificationErrorKey";

// Posts the repository notifications on the default center, always on the main thread: a call from
// another thread is queued on the main queue with its arguments and runs there. A changeset without
// updates posts nothing; no changeset posts without one.
//
// The sender of every notification is null, since a pointer would not identify a repository across
// contexts and could dangle after the hop. The repository's ObjectID travels in the user info under
// VLGitNotificationUserInfoRepositoryIDKey; the changeset under VLGitNotificationUserInfoChangesetKey.
// Holds no state, so a queued post never refers to the instance that made it.
class VLGitNotificationManager {
public:
    static VLGitNotificationManager& sharedManager();

    // Reading a posted notification.
    static std::optional<ObjectID> repositoryID(const Notification& notification);
    static std::optional<VLUpdateChangeset> changeset(const Notification& notification);

    // Posts `name` for the repository (null ID: no repository) with the user info, which gains the
    // repository ID; the poster of every notification of one repository, actions' included.
    void postNotificationWithName(const QString& name, const ObjectID& repositoryID,
                                  const QVariantMap& userInfo = {}) const;

    void postRepositoriesDidUpdateNotificationWithChangeset(
        const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidChangeNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void postRepositoryDidUpdateNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void postRepositoryDidUpdateStatsNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void postRepositoryDidUpdateBranchesNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateTagsNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateRemotesNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateStashesNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidUpdateRefLogNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void postRepositoryDidUpdateSubmodulesNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryDidStartRemoteActivityNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void
    postRepositoryDidFinishRemoteActivityNotificationWithRepositoryID(const ObjectID& repositoryID,
                                                                      const QVariantMap& userInfo = {}) const;
    // Also without a repository: a reset or removal of runs concerns none.
    void postRemoteActivitiesDidUpdateNotificationWithWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRemoteActivitiesDidUpdateProgressNotificationWithWithRepositoryID(
        const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const;
    void postRepositoryActivitiesDidUpdateNotification() const;
    void postRepositoryActivitiesDidUpdateProgressNotificationWithWithRepositoryID(
        const ObjectID& repositoryID) const;
    void postWorkingCopyActivitiesDidUpdateNotification() const;
    void postWorkingCopyActivityDidUpdateProgressNotificationWithWithRepositoryID(
        const ObjectID& repositoryID) const;
    void postRepositoryDidStartActivityNotificationWithRepositoryID(const ObjectID& repositoryID) const;
    void postRepositoryDidFinishActivityNotificationWithRepositoryID(const ObjectID& repositoryID) const;

private:
    static void post(const QString& name, const ObjectID& repositoryID, const QVariantMap& userInfo,
                     const std::optional<VLUpdateChangeset>& changeset);
    // A null ID is a programming error here; nothing is posted for it.
    static void postForRepository(const char* name, const ObjectID& repositoryID,
                                  const std::optional<VLUpdateChangeset>& changeset = std::nullopt,
                                  const QVariantMap& userInfo = {});
};
