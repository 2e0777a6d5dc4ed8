#pragma once

#include "VLUpdateChangeset.h"

#include <QString>

// The aggregate progress of the cloning queue changed: its maximum (the clones that have not ended)
// and current value (their progress summed) are under the two keys that follow, as doubles.
inline constexpr char VLGitCloneProgressDidUpdateNotification[] = "VLGitCloneProgressDidUpdateNotification";
inline constexpr char VLGitCloneProgressUserInfoMaxProgressValueKey[] = "maxProgressValue";
inline constexpr char VLGitCloneProgressUserInfoCurrentProgressValueKey[] = "currentProgressValue";
// Clone activities were created, ended or removed; the changeset is under
// VLGitNotificationUserInfoChangesetKey.
inline constexpr char VLGitCloneActivitiesDidUpdateNotification[] =
    "VLGitCloneActivitiesDidUpdateNotification";
// A running clone's progress changed; the changeset lists its activity as updated.
inline constexpr char VLGitCloneOverallProgressDidUpdateNotification[] =
    "VLGitCloneOverallProgressDidUpdateNotification";
// A clone ended, however it ended; no user info.
inline constexpr char VLGitCloneDidFinishNotification[] = "VLGitCloneDidFinishNotification";

// Posts the clone notifications, always on the main thread (from elsewhere: later, by value).
class VLGitCloneNotificationManager {
public:
    static void postCloneProgressDidUpdateNotification(double maxProgressValue, double currentProgressValue);
    static void postCloneActivitiesDidUpdateNotification(const VLUpdateChangeset& changeset);
    static void postCloneOverallProgressDidUpdateNotification(const VLUpdateChangeset& changeset);
    static void postCloneDidFinishNotification();
};
