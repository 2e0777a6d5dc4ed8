/*
 * Turns submodule requests into operation objects and hands them to the queue inherited from the
 * base manager. Most methods pass a finished operation to enqueueCommand together with one of
 * three small posting functions, which fixes the notifications and their order for that command.
 * The synchronous add does the same through runCommand, while the synchronous init and update use
 * runOperation, which takes no posting function. The reload stands apart: it uses enqueueOperation
 * with a handler of its own, because it must carry a changeset from the operation to the main
 * thread.
 */
#include "VLGitSubmoduleManager.h"

#include "MainQueue.h"
#include "VLGitAddSubmoduleOperation.h"
#include "VLGitCheckoutRevisionOperation.h"
#include "VLGitDeleteSubmodulesOperation.h"
#include "VLGitFetchOperation.h"
#include "VLGitInitSubmodulesOperation.h"
#include "VLGitMoveSubmoduleOperation.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRenameSubmoduleOperation.h"
#include "VLGitRestoreSubmoduleOperation.h"
#include "VLGitSetSubmoduleURLOperation.h"
#include "VLGitSubmodule.h"
#include "VLGitSynchronizeSubmodulesOperation.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLGitUpdateSubmodulesOperation.h"

namespace {

// For commands announced as a repository change alone: asynchronous init, rename, synchronize,
// both option setters, the URL setter and the submodule fetch.
void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

// For asynchronous update, delete, move, restore and checkout. Observers get the repository change
// before the working tree change, so swapping the two calls alters the order for all five
// commands.
void postDidChangeThenWorkingTree(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
    manager.postRepositoryDidChangeWorkingTreeNotification();
}

// The reverse order of the function above, kept separate because both forms of add announce the
// working tree first.
void postWorkingTreeThenDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeWorkingTreeNotification();
    manager.postRepositoryDidChangeNotification();
}

// Both forms of add build their operation here, so they can't drift apart in arguments. The
// concrete type is returned because the asynchronous form still has to set a progress handler on
// it. The operation takes the path before the connection, unlike this function's own parameters.
std::shared_ptr<VLGitAddSubmoduleOperation> addOperation(const VLGitManager& manager,
                                                         const VLGitRemoteConnectionPtr& remoteConnection,
                                                         const QString& path, qint64 options)
{
    return std::make_shared<VLGitAddSubmoduleOperation>(manager.backgroundContext(), manager.repository(),
                                                        path, remoteConnection, options);
}

// Shared by both forms of update. The operation is built from the submodule info, and no
// repository is passed to it, unlike most operations here.
std::shared_ptr<VLGitUpdateSubmoduleOperation>
updateOperation(const VLGitManager& manager, const VLGitSubmoduleInfo& submoduleInfo,
                const VLGitRemoteConnectionPtr& remoteConnection, quint64 options)
{
    auto operation =
        std::make_shared<VLGitUpdateSubmoduleOperation>(manager.backgroundContext(), submoduleInfo, options);
    // With a null connection the setter isn't called at all, which leaves the choice of connection
    // to the operation.
    if (remoteConnection)
        operation->setRemoteConnection(remoteConnection);
    return operation;
}

} // namespace

VLGitSubmoduleManager::VLGitSubmoduleManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitSubmoduleManager>
VLGitSubmoduleManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // The manager has to be owned by a shared_ptr: the reload calls shared_from_this(), which
    // throws std::bad_weak_ptr for an object that no shared_ptr owns.
    return std::make_shared<VLGitSubmoduleManager>(repository);
}

void VLGitSubmoduleManager::install()
{
    // The lambda captures nothing and gets the repository with each call, so one registration
    // serves every repository.
    VLGitReloadRepositoryAction::setPartReloader(
        VLGitReloadRepositoryOption::Submodules, [](const std::shared_ptr<VLGitRepository>& repository,
                                                    std::function<void(const ErrorPtr&)> completion) {
            // This manager is a temporary and would end with the statement; the strong reference
            // taken inside the reload keeps it alive. The changeset is therefore stored on this
            // manager, and lastUpdateChangeset of another manager for the same repository stays as
            // it was. The adapter passes on only the error.
            managerWithRepository(repository)
                ->reloadWithCompletionHandler(
                    [completion = std::move(completion)](const std::optional<VLUpdateChangeset>&,
                                                         const ErrorPtr& error) { completion(error); });
        });
}

void VLGitSubmoduleManager::reloadWithCompletionHandler(ReloadCompletionHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitUpdateSubmodulesOperation>(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitSubmoduleManager>(shared_from_this());
    // The handler captures the operation too, since the changeset is read from it after it has
    // ended.
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // After an error the operation isn't asked for its changeset, so a failed reload yields
        // none and not a partial one.
        const std::optional<VLUpdateChangeset> changeset = error ? std::nullopt : operation->changeset();
        // The field is written and the notification posted in one main-thread block, in this
        // order, so an observer that reads lastUpdateChangeset while handling the notification
        // finds the value of this reload.
        MainQueue::async([self, changeset] {
            self->m_lastUpdateChangeset = changeset;
            self->postRepositoryDidUpdateSubmodulesNotificationWithChangeset(changeset);
        });
        // Runs on the current thread without waiting for the block above, so a handler should use
        // the changeset it is given and not read lastUpdateChangeset. The check matters because
        // calling an empty std::function throws.
        if (completionHandler)
            completionHandler(changeset, error);
    });
}

bool VLGitSubmoduleManager::addSubmoduleWithGitRemoteConnection(
    const VLGitRemoteConnectionPtr& remoteConnection, const QString& path, qint64 options, ErrorPtr* error)
{
    // Passing the posting function here makes the synchronous add announce itself as the
    // asynchronous one does.
    return runCommand(addOperation(*this, remoteConnection, path, options), postWorkingTreeThenDidChange,
                      error);
}

void VLGitSubmoduleManager::addSubmoduleWithGitRemoteConnection(
    const VLGitRemoteConnectionPtr& remoteConnection, const QString& path, qint64 options,
    ProgressHandler progressHandler, CompletionHandler completionHandler)
{
    const auto operation = addOperation(*this, remoteConnection, path, options);
    // Set before the operation is queued, because a worker may start it at once and early progress
    // would otherwise be lost.
    operation->setProgressHandler(std::move(progressHandler));
    enqueueCommand(operation, postWorkingTreeThenDidChange, std::move(completionHandler));
}

bool VLGitSubmoduleManager::initSubmodule(const VLGitSubmodule& submodule, ErrorPtr* error)
{
    // The operation takes a list, so a single path such as "libs/a" is wrapped as {"libs/a"}. With
    // no posting function involved, a caller that needs observers told has to post by itself.
    return runOperation(std::make_shared<VLGitInitSubmodulesOperation>(backgroundContext(), repository(),
                                                                       QStringList{submodule.path()}),
                        error);
}

void VLGitSubmoduleManager::initSubmodule(const VLGitSubmodule& submodule,
                                          CompletionHandler completionHandler)
{
    // The path is read from the record here, on the calling thread; the operation receives only
    // strings and never the record.
    enqueueCommand(std::make_shared<VLGitInitSubmodulesOperation>(backgroundContext(), repository(),
                                                                  QStringList{submodule.path()}),
                   postDidChange, std::move(completionHandler));
}

bool VLGitSubmoduleManager::updateSubmodule(const VLGitSubmoduleInfo& submoduleInfo,
                                            const VLGitRemoteConnectionPtr& remoteConnection, quint64 options,
                                            ErrorPtr* error)
{
    // Runs the same operation as the asynchronous form, but without a progress handler and without
    // notifications.
    return runOperation(updateOperation(*this, submoduleInfo, remoteConnection, options), error);
}

void VLGitSubmoduleManager::updateSubmodule(const VLGitSubmoduleInfo& submoduleInfo,
                                            const VLGitRemoteConnectionPtr& remoteConnection, quint64 options,
                                            ProgressHandler progressHandler,
                                            CompletionHandler completionHandler)
{
    const auto operation = updateOperation(*this, submoduleInfo, remoteConnection, options);
    // As with add, the handler has to be in place before the operation can start.
    operation->setProgressHandler(std::move(progressHandler));
    enqueueCommand(operation, postDidChangeThenWorkingTree, std::move(completionHandler));
}

void VLGitSubmoduleManager::deleteSubmodulesWithPaths(const QStringList& paths, quint64 options,
                                                      VLGitSharedFileBefore sharedFileBefore,
                                                      CompletionHandler completionHandler)
{
    // All paths go into one operation: deleting three submodules is one queued command with one
    // completion, not three.
    enqueueCommand(std::make_shared<VLGitDeleteSubmodulesOperation>(backgroundContext(), repository(), paths,
                                                                    options, std::move(sharedFileBefore)),
                   postDidChangeThenWorkingTree, std::move(completionHandler));
}

void VLGitSubmoduleManager::moveSubmoduleAtPath(const QString& path, const QString& newPath,
                                                CompletionHandler completionHandler)
{
    // Old path first, then new; both are strings, so the compiler wouldn't notice a swap.
    enqueueCommand(
        std::make_shared<VLGitMoveSubmoduleOperation>(backgroundContext(), repository(), path, newPath),
        postDidChangeThenWorkingTree, std::move(completionHandler));
}

void VLGitSubmoduleManager::renameSubmoduleWithName(const QString& name, const QString& newName,
                                                    CompletionHandler completionHandler)
{
    // Works on the submodule's name, which git keeps apart from its path: the two often match, but
    // a moved submodule can keep its old name.
    enqueueCommand(
        std::make_shared<VLGitRenameSubmoduleOperation>(backgroundContext(), repository(), name, newName),
        postDidChange, std::move(completionHandler));
}

void VLGitSubmoduleManager::synchronizeSubmodulesWithPaths(const QStringList& paths,
                                                           CompletionHandler completionHandler)
{
    // One operation for the whole list, so a failure can end the batch and reach the caller
    // through a single completion.
    enqueueCommand(
        std::make_shared<VLGitSynchronizeSubmodulesOperation>(backgroundContext(), repository(), paths),
        postDidChange, std::move(completionHandler));
}

void VLGitSubmoduleManager::restoreSubmodule(const VLGitSubmodule& submodule,
                                             CompletionHandler completionHandler)
{
    // Name and path are both copied out of the record before queueing. The order is name, then
    // path, and a swap would still compile.
    enqueueCommand(std::make_shared<VLGitRestoreSubmoduleOperation>(backgroundContext(), repository(),
                                                                    submodule.name(), submodule.path()),
                   postDidChangeThenWorkingTree, std::move(completionHandler));
}

void VLGitSubmoduleManager::setSubmoduleOption(const QString& name, VLGitSubmoduleConfigType configType,
                                               VLGitSubmoduleOption option, qint64 value,
                                               VLGitSubmoduleOptionTextBefore textBefore,
                                               CompletionHandler completionHandler)
{
    // Both option setters use the same operation type. This one passes a number and the holder for
    // the earlier text.
    enqueueCommand(std::make_shared<VLGitSubmoduleConfigOperation>(backgroundContext(), repository(), name,
                                                                   configType, option, value,
                                                                   std::move(textBefore)),
                   postDidChange, std::move(completionHandler));
}

void VLGitSubmoduleManager::setSubmoduleOptionText(const QString& name, VLGitSubmoduleConfigType configType,
                                                   VLGitSubmoduleOption option,
                                                   const std::optional<QString>& text,
                                                   CompletionHandler completionHandler)
{
    // The optional is handed on unchanged, so a present but empty text stays distinct from none.
    // No holder for the earlier text is passed, so a caller that wants to restore it must obtain
    // it another way.
    enqueueCommand(std::make_shared<VLGitSubmoduleConfigOperation>(backgroundContext(), repository(), name,
                                                                   configType, option, text),
                   postDidChange, std::move(completionHandler));
}

void VLGitSubmoduleManager::checkoutRevision(const QString& revision,
                                             const std::shared_ptr<VLGitRepository>& submoduleRepository,
                                             CompletionHandler completionHandler)
{
    // The operation gets the submodule's repository, so the revision is looked up there. The queue
    // and the notifications remain those of this manager; passing repository() instead would check
    // the revision out in the superproject.
    enqueueCommand(
        std::make_shared<VLGitCheckoutRevisionOperation>(backgroundContext(), submoduleRepository, revision),
        postDidChangeThenWorkingTree, std::move(completionHandler));
}

void VLGitSubmoduleManager::fetchSubmoduleRepository(
    const std::shared_ptr<VLGitRepository>& submoduleRepository, const VLGitRemoteInfo& remoteInfo,
    quint64 options, CompletionHandler completionHandler)
{
    // As in checkoutRevision, the work happens in the submodule's repository while this manager
    // queues and announces it. Only the repository change is posted, since a fetch leaves
    // checked-out files alone.
    enqueueCommand(std::make_shared<VLGitFetchOperation>(backgroundContext(), submoduleRepository, remoteInfo,
                                                         QString(), options),
                   postDidChange, std::move(completionHandler));
}

void VLGitSubmoduleManager::setSubmoduleURL(const QString& name, VLGitSubmoduleConfigType configType,
                                            const std::optional<QString>& url,
                                            CompletionHandler completionHandler)
{
    // The optional travels unchanged to the operation, which has to tell a missing URL, meaning
    // removal, from a present one.
    enqueueCommand(std::make_shared<VLGitSetSubmoduleURLOperation>(backgroundContext(), repository(), name,
                                                                   configType, url),
                   postDidChange, std::move(completionHandler));
}
