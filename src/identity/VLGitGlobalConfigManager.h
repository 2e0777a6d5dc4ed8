#pragma once

#include "Error.h"

#include <QString>
#include <functional>

// Posted on the main thread, without sender or user info, after a reload changed a global record.
inline constexpr char VLGitGlobalConfigDidUpdateNotification[] = "VLGitGlobalConfigDidUpdateNotification";

// Reads the user's global Git identity and signing settings into the global records
// (VLGitUser::globalUser, VLGitGPGConfig::globalConfig), on the shared Git queue, in a context of
// its own so that a failed save rolls back nothing else.
class VLGitGlobalConfigManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static VLGitGlobalConfigManager& sharedManager();

    // Waits for the reload; posts nothing. For start-up.
    bool reloadGlobalConfig(ErrorPtr* error);
    // The handler runs on the main queue, after the notification when a record changed.
    void reloadGlobalConfigWithCompletionHandler(CompletionHandler completionHandler);
    // Writes the global identity (`git config --global user.name` and `user.email`), then reloads
    // the records; the handler runs on the main queue with the first error.
    void updateGlobalUserWithUserInfo(const QString& name, const QString& email, CompletionHandler completionHandler);
    // Posts VLGitGlobalConfigDidUpdateNotification on the main thread.
    void postConfigChangedNotification();

private:
    VLGitGlobalConfigManager() = default;
};
