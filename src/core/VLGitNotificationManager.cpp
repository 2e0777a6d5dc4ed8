/*
 * Builds and posts the repository notifications, and reads the repository ID and changeset back
 * out of them. The named methods pick a notification name and go through postForRepository when a
 * repository is required, or straight to post when it may be missing. Both paths end in post,
 * which moves to the main thread, drops empty changesets and fills the user info. Observers get
 * the values back through repositoryID and changeset, which look under the same keys that post
 * writes.
 */
#include "VLGitNotificationManager.h"

#include "Assert.h"
#include "MainQueue.h"

// The instance is made on the first call, and the language makes that initialisation safe when
// several threads call at once.
VLGitNotificationManager& VLGitNotificationManager::sharedManager()
{
    static VLGitNotificationManager manager;
    return manager;
}

// A missing key yields an invalid QVariant, which converts to nothing, so a notification posted
// without a repository gives nullopt rather than a null ID.
std::optional<ObjectID> VLGitNotificationManager::repositoryID(const Notification& notification)
{
    const QVariant value =
        notification.userInfo.value(QLatin1String(VLGitNotificationUserInfoRepositoryIDKey));
    if (!value.canConvert<ObjectID>())
        return std::nullopt;
    return value.value<ObjectID>();
}

// Gives nullopt when the notification was posted without a changeset. An empty changeset does not
// arrive from post, which drops it.
std::optional<VLUpdateChangeset> VLGitNotificationManager::changeset(const Notification& notification)
{
    const QVariant value = notification.userInfo.value(QLatin1String(VLGitNotificationUserInfoChangesetKey));
    if (!value.canConvert<VLUpdateChangeset>())
        return std::nullopt;
    return value.value<VLUpdateChangeset>();
}

// Off the main thread this queues a call to itself with the same arguments, and the second run
// does the work. It is static, so the queued block needs no instance.
void VLGitNotificationManager::post(const QString& name, const ObjectID& repositoryID,
                                    const QVariantMap& userInfo,
                                    const std::optional<VLUpdateChangeset>& changeset)
{
    // A call already on the main thread goes on at once and can therefore overtake posts still
    // waiting in the queue from other threads.
    if (!MainQueue::isMainThread()) {
        // Everything travels by value: the caller and this instance may be gone when the block runs.
        MainQueue::async(
            [name, repositoryID, userInfo, changeset] { post(name, repositoryID, userInfo, changeset); });
        return;
    }
    // Absent and empty differ here: nullopt passes and is posted without the changeset key, while
    // a changeset that holds no updates ends the call.
    if (changeset && !changeset->hasUpdates())
        return;
    // Works on a copy, since the caller's map is const. An insert below replaces an entry the
    // caller put under the same key.
    QVariantMap info = userInfo;
    // With a null ID the key is left out, so observers can tell "no repository" by its absence.
    if (!repositoryID.isNull())
        info.insert(QLatin1String(VLGitNotificationUserInfoRepositoryIDKey),
                    QVariant::fromValue(repositoryID));
    if (changeset)
        info.insert(QLatin1String(VLGitNotificationUserInfoChangesetKey), QVariant::fromValue(*changeset));
    NotificationCenter::defaultCenter().post(name, nullptr, info);
}

// Passes no changeset, so the test for updates cannot suppress the notification. A null ID is
// accepted here, unlike in postForRepository.
void VLGitNotificationManager::postNotificationWithName(const QString& name, const ObjectID& repositoryID,
                                                        const QVariantMap& userInfo) const
{
    post(name, repositoryID, userInfo, std::nullopt);
}

// Concerns the repositories as a whole, so it carries no ID; what changed is told by the changeset
// alone.
void VLGitNotificationManager::postRepositoriesDidUpdateNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    post(QLatin1String(VLGitRepositoriesDidUpdateNotification), {}, {}, changeset);
}

// The path for notifications that make no sense without a repository. The name becomes a QString
// here, so a queued post holds its own copy of it.
void VLGitNotificationManager::postForRepository(const char* name, const ObjectID& repositoryID,
                                                 const std::optional<VLUpdateChangeset>& changeset,
                                                 const QVariantMap& userInfo)
{
    VL_PARAMETER_ASSERT(!repositoryID.isNull(), "repositoryID");
    // Should the assertion let the call go on, this test still keeps out a null ID, which post
    // would accept as "no repository".
    if (!repositoryID.isNull())
        post(QLatin1String(name), repositoryID, userInfo, changeset);
}

// Carries the ID alone, so each call with a valid ID posts, and observers have to find out for
// themselves what changed.
void VLGitNotificationManager::postRepositoryDidChangeNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidChangeNotification, repositoryID);
}

void VLGitNotificationManager::postRepositoryDidUpdateNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidUpdateNotification, repositoryID);
}

void VLGitNotificationManager::postRepositoryDidUpdateStatsNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidUpdateStatsNotification, repositoryID);
}

// With an empty changeset nothing is posted, so callers may pass on the result of an update
// without testing it first. The other methods that take a changeset behave the same way.
void VLGitNotificationManager::postRepositoryDidUpdateBranchesNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateBranchesNotification, repositoryID, changeset);
}

void VLGitNotificationManager::postRepositoryDidUpdateTagsNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateTagsNotification, repositoryID, changeset);
}

void VLGitNotificationManager::postRepositoryDidUpdateRemotesNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateRemotesNotification, repositoryID, changeset);
}

void VLGitNotificationManager::postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateRemotesServiceRepositoryNotification, repositoryID, changeset);
}

void VLGitNotificationManager::postRepositoryDidUpdateStashesNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateStashesNotification, repositoryID, changeset);
}

void VLGitNotificationManager::postRepositoryDidUpdateRefLogNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidUpdateRefLogNotification, repositoryID);
}

void VLGitNotificationManager::postRepositoryDidUpdateSubmodulesNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateSubmodulesNotification, repositoryID, changeset);
}

// Has no changeset, unlike the DidUpdateWorkingTree variant below, so it is posted whether or not
// any record was updated.
void VLGitNotificationManager::postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidChangeWorkingTreeNotification, repositoryID);
}

void VLGitNotificationManager::postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRepositoryDidUpdateWorkingTreeNotification, repositoryID, changeset);
}

// The method speaks of an activity but the notification's name of an operation; observers must
// register for the latter.
void VLGitNotificationManager::postRepositoryDidStartRemoteActivityNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidStartRemoteOperationNotification, repositoryID);
}

void VLGitNotificationManager::postRepositoryDidFinishRemoteActivityNotificationWithRepositoryID(
    const ObjectID& repositoryID, const QVariantMap& userInfo) const
{
    // The nullopt only fills the changeset's place, so that the user info reaches the last
    // parameter.
    postForRepository(VLGitRepositoryDidFinishRemoteOperationNotification, repositoryID, std::nullopt,
                      userInfo);
}

void VLGitNotificationManager::postRemoteActivitiesDidUpdateNotificationWithWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    // A reset or removal of runs concerns no one repository: posted without one.
    post(QLatin1String(VLGitRemoteActivitiesDidUpdateNotification), repositoryID, {}, changeset);
}

// Progress belongs to one repository, so a null ID is rejected here, although the DidUpdate method
// above accepts it.
void VLGitNotificationManager::postRemoteActivitiesDidUpdateProgressNotificationWithWithRepositoryID(
    const ObjectID& repositoryID, const std::optional<VLUpdateChangeset>& changeset) const
{
    postForRepository(VLGitRemoteActivitiesDidUpdateProgressNotification, repositoryID, changeset);
}

// Neither an ID nor a changeset goes along, so observers receive an empty user info and every call
// posts.
void VLGitNotificationManager::postRepositoryActivitiesDidUpdateNotification() const
{
    post(QLatin1String(VLGitRepositoryActivitiesDidUpdateNotification), {}, {}, std::nullopt);
}

void VLGitNotificationManager::postRepositoryActivitiesDidUpdateProgressNotificationWithWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryActivitiesDidUpdateProgressNotification, repositoryID);
}

void VLGitNotificationManager::postWorkingCopyActivitiesDidUpdateNotification() const
{
    post(QLatin1String(VLGitWorkingCopyActivitiesDidUpdateNotification), {}, {}, std::nullopt);
}

// Differs from the plain DidUpdate notification above in naming its repository, so observers can
// pass over the progress of others.
void VLGitNotificationManager::postWorkingCopyActivityDidUpdateProgressNotificationWithWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitWorkingCopyActivityDidUpdateProgressNotification, repositoryID);
}

void VLGitNotificationManager::postRepositoryDidStartActivityNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidStartOperationNotification, repositoryID);
}

// Carries no outcome, unlike its remote counterpart, whose user info can hold further details from
// the caller.
void VLGitNotificationManager::postRepositoryDidFinishActivityNotificationWithRepositoryID(
    const ObjectID& repositoryID) const
{
    postForRepository(VLGitRepositoryDidFinishOperationNotification, repositoryID);
}
