/*
 * Posts bookmark changesets to the default notification center from the main thread, through one
 * shared manager.
 */
#include "VLBookmarkNotificationManager.h"

#include "MainQueue.h"
#include "NotificationCenter.h"

VLBookmarkNotificationManager& VLBookmarkNotificationManager::sharedManager()
{
    static VLBookmarkNotificationManager manager;
    return manager;
}

void VLBookmarkNotificationManager::postBookmarksDidUpdateNotificationWithChangeset(
    const VLUpdateChangeset& changeset) const
{
    if (!MainQueue::isMainThread()) {
        // The changeset is captured by value because the caller may return before the main queue
        // runs the block, which then enters this method again on the right thread.
        MainQueue::async(
            [changeset] { sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset); });
        return;
    }
    if (!changeset.hasUpdates())
        return;
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(VLBookmarksDidUpdateNotification), nullptr,
        {{QString::fromLatin1(VLBookmarkNotificationUserInfoChangesetKey), QVariant::fromValue(changeset)}});
}
