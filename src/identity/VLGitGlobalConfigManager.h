#pragma once

#include "Error.h"
#include "OperationQueue.h"

#include <QString>
#include <QVariantMap>
#include <atomic>
#include <functional>

class VLGitGPGConfigInfo;
class VLGitReloadGlobalConfigOperation;
class VLGitUserInfo;

// Posted on the main thread, without sender or user info, after the global identity or signing
// settings changed: a reload that changed a record, or any successful write.
inline constexpr char VLGitGlobalConfigDidUpdateNotification[] = "VLGitGlobalConfigDidUpdateNotification";

// Reads and writes the user's global Git identity and signing settings, mirrored in the global
// records (VLGitUser::globalUser, VLGitGPGConfig::globalConfig). Reloads and writes run one at a
// time on a queue of their own: git locks the global file for each write, and concurrent writers
// fail rather than wait. A reload edits a context of its own, so a failed save rolls back nothing
// else. Every write reloads the records before its handler runs.
class VLGitGlobalConfigManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static VLGitGlobalConfigManager& sharedManager();

    // Waits for the reload; posts nothing. For start-up.
    bool reloadGlobalConfig(ErrorPtr* error);
    // The handler runs on the main queue, after the notification when a record changed.
    void reloadGlobalConfigWithCompletionHandler(CompletionHandler completionHandler);

    // Handlers run on the main queue with the first error; nothing after a failed write is written,
    // and only a failed write posts nothing.
    void updateGlobalUserWithUserInfo(const VLGitUserInfo& userInfo, CompletionHandler completionHandler);
    void updateGlobalGPGConfigValuesWithGPGConfigInfo(const VLGitGPGConfigInfo& configInfo,
                                                      CompletionHandler completionHandler);
    // Each value by its type: a boolean as "true"/"false", an integer or a text as it stands; an
    // invalid value removes the key.
    void setGlobalConfigValues(const QVariantMap& values, CompletionHandler completionHandler);
    // "mergetool.keepBackup", which the Git Config pane's merge-tool backup switch follows.
    void setKeepMergeToolBackupFiles(bool keepBackupFiles, CompletionHandler completionHandler);

    // Posts VLGitGlobalConfigDidUpdateNotification on the main thread.
    void postConfigChangedNotification();

    // Whether the global settings set Git LFS's filter, as the last successful reload read them
    // (false before the first), so that the main thread need not run git to know. Any thread.
    bool filtersLFSFiles() const { return m_filtersLFSFiles; }

private:
    VLGitGlobalConfigManager();
    // Writes the pairs in order, then reloads; on the write queue.
    void writeValues(QList<std::pair<QString, QVariant>> values, CompletionHandler completionHandler);
    void keepWhatReloadRead(const VLGitReloadGlobalConfigOperation& reload);

    OperationQueue m_queue;
    std::atomic<bool> m_filtersLFSFiles = false;
};
