/*
 * Turns stash requests into operations on the repository and hands their results to completion
 * handlers. Commands that change stashes go through enqueueCommand together with a function that
 * posts the matching notifications, while the reload goes through enqueueOperation and posts its
 * own changeset. Handlers that need a result capture the operation, which keeps it alive until
 * they read it.
 */
#include "VLGitStashManager.h"

#include "VLGitApplyStashOperation.h"
#include "VLGitDeleteStashesOperation.h"
#include "VLGitRestoreStashesOperation.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitUpdateStashesOperation.h"

namespace {

// For the commands that touch files as well: saving a stash takes changes out of the working tree,
// and applying one brings them back.
void postDidChangeWorkingTree(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
    manager.postRepositoryDidChangeWorkingTreeNotification();
}

// Deleting and restoring stashes alter the stash list but no files, so the working tree
// notification is left out.
void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

} // namespace

VLGitStashManager::VLGitStashManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitStashManager>
VLGitStashManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // Reloading calls shared_from_this, so the manager has to be owned by a shared pointer.
    return std::make_shared<VLGitStashManager>(repository);
}

void VLGitStashManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateStashesOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitStashManager>(shared_from_this());
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Posted before the caller's handler and after failures too, so observers are told even
        // when no handler was given.
        self->postRepositoryDidUpdateStashesNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitStashManager::saveStashWithMessage(const QString& message, unsigned options,
                                             const QList<QByteArray>& paths,
                                             SaveStashCompletionHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitSaveStashOperation>(backgroundContext(), repository(), message, options, paths);
    enqueueCommand(operation, postDidChangeWorkingTree,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       if (!completionHandler)
                           return;
                       // After an error the operation's stash info is not read; the handler gets
                       // none.
                       if (error)
                           completionHandler(std::nullopt, error);
                       else
                           completionHandler(operation->createdStashInfo(), nullptr);
                   });
}

void VLGitStashManager::applyStash(const VLGitStashInfo& stashInfo, unsigned options,
                                   CompletionHandler completionHandler)
{
    // Names the stash by its commit hash, which stays the same when other stashes come and go,
    // unlike its position in the list.
    enqueueCommand(std::make_shared<VLGitApplyStashOperation>(backgroundContext(), repository(),
                                                              stashInfo.commitHash, options),
                   postDidChangeWorkingTree, std::move(completionHandler));
}

void VLGitStashManager::deleteStashes(const QList<VLGitStashInfo>& stashInfos,
                                      DeleteStashesCompletionHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitDeleteStashesOperation>(backgroundContext(), repository(), stashInfos);
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // The list is passed on beside an error too, so the caller sees what the
                       // operation counts as deleted even when it failed.
                       if (completionHandler)
                           completionHandler(operation->deletedStashInfos(), error);
                   });
}

void VLGitStashManager::restoreStashes(const QList<VLGitStashInfo>& stashInfos, CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitRestoreStashesOperation>(backgroundContext(), repository(), stashInfos),
                   postDidChange, std::move(completionHandler));
}
