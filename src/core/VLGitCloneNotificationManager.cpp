#include "VLGitCloneNotificationManager.h"

#include "MainQueue.h"
#include "NotificationCenter.h"
#include "VLGitNotificationManager.h"

namespace {

void post(const char* name, const std::optional<VLUpdateChangeset>& changeset)
{
    if (!MainQueue::isMainThread()) {
        MainQueue::async([name, changeset] { post(name, changeset); });
        return;
    }
    QVariantMap info;
    if (changeset)
        info.insert(QLatin1String(VLGitNotificationUserInfoChangesetKey), QVariant::fromValue(*changeset));
    NotificationCenter::defaultCenter().post(QLatin1String(name), nullptr, info);
}

} // namespace

void VLGitCloneNotificationManager::postCloneProgressDidUpdateNotification()
{
    post(VLGitCloneProgressDidUpdateNotification, std::nullopt);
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
