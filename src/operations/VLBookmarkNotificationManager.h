#pragma once

#include "VLUpdateChangeset.h"

inline constexpr char VLBookmarksDidUpdateNotification[] = "VLBookmarksDidUpdateNotification";
inline constexpr char VLBookmarkNotificationUserInfoChangesetKey[] =
    "VLBookmarkNotificationUserInfoChangesetKey";

// Announces changes of the repositories manager's bookmarks on the main thread, hopping there when
// called elsewhere; a changeset without updates posts nothing.
class VLBookmarkNotificationManager {
public:
    static VLBookmarkNotificationManager& sharedManager();

    void postBookmarksDidUpdateNotificationWithChangeset(const VLUpdateChangeset& changeset) const;
};
