#include "VLGitFlowConfigManager.h"

#include "VLGitFlowSetConfigurationOperation.h"
#include "VLGitFlowUnsetConfigurationOperation.h"

namespace {

void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

} // namespace

std::shared_ptr<VLGitFlowConfigManager>
VLGitFlowConfigManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitFlowConfigManager>(repository);
}

void VLGitFlowConfigManager::setGitFlowConfiguration(const VLGitFlowConfigurationInfo& configuration,
                                                     CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitFlowSetConfigurationOperation>(backgroundContext(), repository(),
                                                                        configuration),
                   postDidChange, std::move(completionHandler));
}

void VLGitFlowConfigManager::unsetGitFlowConfigurationWithCompletionHandler(
    CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitFlowUnsetConfigurationOperation>(backgroundContext(), repository()),
                   postDidChange, std::move(completionHandler));
}
