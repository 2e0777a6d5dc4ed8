#pragma once

#include "VLUpdateChangeset.h"

#include <QString>

// The aggregate progress of the cloning queue changed (no user info).
inline constexpr char VLGitCloneProgressDidUpdateNotification[] = "VLGitCloneProgressDidUpdateNotification";
// Clone activities were created, ended or removed; the changeset is under
// VLGitNotificationUserInfoChangesetKey.
inline constexpr char VLGitCloneActivitiesDidUpdateNotification[] =
    "VLGitCloneActivitiesDidUpdateNotification";
// A running clone's progress changed; the changeset lists its activity as updated.
inline constexpr char VLGitCloneOverallProgressDidUpdateNotification[] =
    "VLGitCloneOverallProgressDidUpdateNotification";

// Posts the clone notifications, always on the main thread (from elsewhere: later, by value).
class VLGitCloneNotificationManager {
public:
    static void postCloneProgressDidUpdateNotification();
    static void postCloneActivitiesDidUpdateNotification(const VLUpdateChangeset& changeset);
    static void postCloneOverallProgressDidUpdateNotification(const VLUpdateChangeset& changeset);
};
