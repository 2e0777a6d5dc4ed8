/*
 * Sends the clone notifications through one helper, which moves to the main thread when needed,
 * adds the changeset if there is one and posts without a sender.
 */
#include "VLGitCloneNotificationManager.h"

#include "MainQueue.h"
#include "NotificationCenter.h"
#include "VLGitNotificationManager.h"

namespace {

void post(const char* name, const std::optional<VLUpdateChangeset>& changeset, QVariantMap info = {})
{
    if (!MainQueue::isMainThread()) {
        // The lambda owns copies of the changeset and info, so the caller's may be gone when it
        // runs. The name is copied as a pointer only, so it must outlive the call; the constant
        // arrays passed below do.
        MainQueue::async([name, changeset, info] { post(name, changeset, info); });
        return;
    }
    // Added only once on the main thread: the queued call passes the changeset on separately and
    // comes through here again.
    if (changeset)
        info.insert(QLatin1String(VLGitNotificationUserInfoChangesetKey), QVariant::fromValue(*changeset));
    NotificationCenter::defaultCenter().post(QLatin1String(name), nullptr, info);
}

} // namespace

void VLGitCloneNotificationManager::postCloneProgressDidUpdateNotification(double maxProgressValue,
                                                                           double currentProgressValue)
{
    post(VLGitCloneProgressDidUpdateNotification, std::nullopt,
         {{QLatin1String(VLGitCloneProgressUserInfoMaxProgressValueKey), maxProgressValue},
          {QLatin1String(VLGitCloneProgressUserInfoCurrentProgressValueKey), currentProgressValue}});
}

void VLGitCloneNotificationManager::postCloneActivitiesDidUpdateNotification(
    const VLUpdateChangeset& changeset)
{
    post(VLGitCloneActivitiesDidUpdateNotification, changeset);
}

void VLGitCloneNotificationManager::postCloneOverallProgressDidUpdateNotification(
    const VLUpdateChangeset& changeset)
{
    post(VLGitCloneOverallProgressDidUpdateNotification, changeset);
}

void VLGitCloneNotificationManager::postCloneDidFinishNotification()
{
    post(VLGitCloneDidFinishNotification, std::nullopt);
}
