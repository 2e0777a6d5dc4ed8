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

    void setGitFlowConfiguration(const VLGitFlowConfigurationInfo& configuration,
                                 CompletionHandler completionHandler);
    // The handler gets the entries the removed sections held (key, value), for an undo.
    using UnsetCompletionHandler =
        std::function<void(const QList<std::pair<QString, QString>>& removedEntries, const ErrorPtr& error)>;
    void unsetGitFlowConfigurationWithCompletionHandler(UnsetCompletionHandler completionHandler);
    // Writes back the entries an unset removed.
    void restoreGitFlowConfiguration(const QList<std::pair<QString, QString>>& entries,
                                     CompletionHandler completionHandler);
};
