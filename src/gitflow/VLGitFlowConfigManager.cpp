/*
 * Turns each request on the git-flow configuration into an operation and queues it with the base
 * manager. Setting, unsetting and restoring go in as commands that post a change notification,
 * while reading goes in as a query without one. What a set or an unset hands to its handler is
 * what a later restore takes back, so the caller has to keep those lists for an undo.
 */
#include "VLGitFlowConfigManager.h"

#include "VLGitFlowReadConfigurationOperation.h"
#include "VLGitFlowRestoreConfigurationOperation.h"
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

// Two results go back besides the error: the entries held before and the branches created. A
// restore needs both to undo the set.
void VLGitFlowConfigManager::setGitFlowConfiguration(const VLGitFlowConfigurationInfo& configuration,
                                                     SetCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitFlowSetConfigurationOperation>(backgroundContext(),
                                                                                repository(), configuration);
    // The lambda shares ownership of the operation, because its results are read only once it has
    // ended. The handler is called on failure too, so it must look at the error before relying on
    // the lists. An empty handler is allowed.
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       if (completionHandler)
                           completionHandler(operation->entriesBefore(), operation->createdBranches(), error);
                   });
}

void VLGitFlowConfigManager::unsetGitFlowConfigurationWithCompletionHandler(
    EntriesCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitFlowUnsetConfigurationOperation>(backgroundContext(), repository());
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       if (completionHandler)
                           completionHandler(operation->removedEntries(), error);
                   });
}

void VLGitFlowConfigManager::readGitFlowConfigurationWithCompletionHandler(
    EntriesCompletionHandler completionHandler)
{
    // The query is told by member pointer which result to fetch, so no lambda has to hold the
    // operation here.
    enqueueQuery(std::make_shared<VLGitFlowReadConfigurationOperation>(backgroundContext(), repository()),
                 &VLGitFlowReadConfigurationOperation::entries, std::move(completionHandler));
}

// Both lists have the same type, so swapping them would compile: `entries` holds keys and values,
// `createdBranches` holds names and commits. After an unset there are no created branches to pass.
void VLGitFlowConfigManager::restoreGitFlowConfiguration(
    const QList<std::pair<QString, QString>>& entries,
    const QList<std::pair<QString, QString>>& createdBranches, CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitFlowRestoreConfigurationOperation>(backgroundContext(), repository(),
                                                                            entries, createdBranches),
                   postDidChange, std::move(completionHandler));
}
