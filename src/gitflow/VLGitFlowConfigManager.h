#pragma once

#include "VLGitFlowConfigurationInfo.h"
#include "VLGitManager.h"

// Writes and removes one repository's git-flow configuration, on its queue; the handler runs on
// the worker thread that ended the operation, after repository-did-change was posted.
class VLGitFlowConfigManager : public VLGitManager {
public:
    using VLGitManager::VLGitManager;
    static std::shared_ptr<VLGitFlowConfigManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setGitFlowConfiguration(const VLGitFlowConfigurationInfo& configuration,
                                 CompletionHandler completionHandler);
    void unsetGitFlowConfigurationWithCompletionHandler(CompletionHandler completionHandler);
};
