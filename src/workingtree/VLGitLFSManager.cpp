#include "VLGitLFSManager.h"

#include "VLGitLFSOperation.h"

using Command = VLGitLFSOperation::Command;

std::shared_ptr<VLGitLFSManager>
VLGitLFSManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitLFSManager>(repository);
}

void VLGitLFSManager::installWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueOperation(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Install),
                     std::move(completionHandler));
}

void VLGitLFSManager::uninstallWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueOperation(
        std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Uninstall),
        std::move(completionHandler));
}

void VLGitLFSManager::updateWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueOperation(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Update),
                     std::move(completionHandler));
}

void VLGitLFSManager::addTrackedFilePatterns(const QStringList& patterns,
                                             AddTrackedFilePatternsHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(),
                                                               Command::AddTrackedFilePatterns, patterns);
    enqueueTrackingChange(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (completionHandler)
                completionHandler(error ? QStringList() : operation->addedPatterns(), error);
        });
}

void VLGitLFSManager::removeTrackedFilePatterns(const QStringList& patterns,
                                                CompletionHandler completionHandler)
{
    enqueueTrackingChange(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(),
                                                              Command::RemoveTrackedFilePatterns, patterns),
                          std::move(completionHandler));
}

void VLGitLFSManager::enqueueTrackingChange(const VLGitRepositoryOperationPtr& operation,
                                            CompletionHandler completionHandler)
{
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation,
                     [weakSelf, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                         if (const auto self = weakSelf.lock(); self && !error)
                             self->postRepositoryDidChangeWorkingTreeNotification();
                         if (completionHandler)
                             completionHandler(error);
                     });
}
