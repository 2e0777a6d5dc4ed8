#pragma once

#include "VLGitFlowConfigurationInfo.h"
#include "VLGitManager.h"

#include <QList>
#include <QString>
#include <utility>

// Writes and removes one repository's git-flow configuration, on its queue; the handler runs on
// the worker thread that ended the operation, after repository-did-change was posted.
class VLGitFlowConfigManager : public VLGitManager {
public:
    using VLGitManager::VLGitManager;
    static std::shared_ptr<VLGitFlowConfigManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Each handler gets the entries (key, value) the git-flow sections held before, for an undo.
    using EntriesCompletionHandler =
        std::function<void(const QList<std::pair<QString, QString>>& entriesBefore, const ErrorPtr& error)>;
    // A set's handler also gets the branches it made (name, commit).
    using SetCompletionHandler =
        std::function<void(const QList<std::pair<QString, QString>>& entriesBefore,
                           const QList<std::pair<QString, QString>>& createdBranches, const ErrorPtr& error)>;
    void setGitFlowConfiguration(const VLGitFlowConfigurationInfo& configuration,
                                 SetCompletionHandler completionHandler);
    void unsetGitFlowConfigurationWithCompletionHandler(EntriesCompletionHandler completionHandler);
    // What the sections hold now, changing nothing.
    void readGitFlowConfigurationWithCompletionHandler(EntriesCompletionHandler completionHandler);
    // Writes back the entries a set or an unset replaced, and deletes the branches a set made that
    // are still where it made them and not checked out.
    void restoreGitFlowConfiguration(const QList<std::pair<QString, QString>>& entries,
                                     const QList<std::pair<QString, QString>>& createdBranches,
                                     CompletionHandler completionHandler);
};
