/*
 * Turns the stash commands into operations on the manager's background context and repository and
 * hands them to the base manager, mostly together with the function that posts the command's
 * notifications. Results such as the created stash or the dropped ones stay in the operation
 * object, so the completion lambdas capture it and read it once it has ended; the synchronous
 * forms read the same object after the run returns. Reloading stands apart: it posts the changeset
 * of the stash records and no general change notification.
 */
#include "VLGitStashManager.h"

#include "VLGitRevertApplyStashOperation.h"

#include "VLGitApplyStashOperation.h"
#include "VLGitDeleteStashesOperation.h"
#include "VLGitRestoreStashesOperation.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitUpdateStashesOperation.h"

namespace {

// For save and apply, which can change files in the working tree. The general repository
// notification goes out before the working-tree one.
void postDidChangeWorkingTree(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
    manager.postRepositoryDidChangeWorkingTreeNotification();
}

void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

// Each command builds its operation in one place, which both of its forms run.
std::shared_ptr<VLGitSaveStashOperation> saveStashOperation(const VLGitManager& manager,
                                                            const QString& message, unsigned options,
                                                            const QList<QByteArray>& paths)
{
    // Returned as the concrete class because both forms read createdStashInfo() from it after the
    // run.
    return std::make_shared<VLGitSaveStashOperation>(manager.backgroundContext(), manager.repository(),
                                                     message, options, paths);
}

// The base operation type is enough for callers that need only success or an error.
// applyStashRecordingUndo() builds its own operation, since it reads appliedRecord() from the
// concrete class.
VLGitRepositoryOperationPtr applyStashOperation(const VLGitManager& manager, const VLGitStashInfo& stashInfo,
                                                unsigned options)
{
    // Only the hash goes in, not the position: a snapshot taken as stash@{0} may be stash@{1} by
    // the time the operation runs, and the hash still names the same stash.
    return std::make_shared<VLGitApplyStashOperation>(manager.backgroundContext(), manager.repository(),
                                                      stashInfo.commitHash, options);
}

// Takes whole snapshots, the same type restoreStashes() accepts, so the list of deleted stashes
// can later be passed back to undo the deletion.
std::shared_ptr<VLGitDeleteStashesOperation> deleteStashesOperation(const VLGitManager& manager,
                                                                    const QList<VLGitStashInfo>& stashInfos)
{
    return std::make_shared<VLGitDeleteStashesOperation>(manager.backgroundContext(), manager.repository(),
                                                         stashInfos);
}

std::shared_ptr<VLGitRestoreStashesOperation> restoreStashesOperation(const VLGitManager& manager,
                                                                      const QList<VLGitStashInfo>& stashInfos)
{
    return std::make_shared<VLGitRestoreStashesOperation>(manager.backgroundContext(), manager.repository(),
                                                          stashInfos);
}

} // namespace

VLGitStashManager::VLGitStashManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

// Managers have to be owned by a shared_ptr: reloadWithCompletionHandler() calls
// shared_from_this(), which throws std::bad_weak_ptr for one made on the stack.
std::shared_ptr<VLGitStashManager>
VLGitStashManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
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
        // Posted without a look at the error, so observers hear of a failed reload too, and before
        // the handler, which can count on them having been told.
        self->postRepositoryDidUpdateStashesNotificationWithChangeset(operation->changeset());
        // Handlers are optional; calling an empty std::function would throw
        // std::bad_function_call.
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitStashManager::saveStashWithMessage(const QString& message, unsigned options,
                                             const QList<QByteArray>& paths,
                                             SaveStashCompletionHandler completionHandler)
{
    const auto operation = saveStashOperation(*this, message, options, paths);
    // The notifications are posted whether or not the save succeeded, unlike in the synchronous
    // form below.
    enqueueCommand(operation, postDidChangeWorkingTree,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       if (!completionHandler)
                           return;
                       // The handler gets either a stash or an error: after a failure the
                       // operation is not asked for a stash at all, and after a success the error
                       // is null.
                       if (error)
                           completionHandler(std::nullopt, error);
                       else
                           completionHandler(operation->createdStashInfo(), nullptr);
                   });
}

std::optional<VLGitStashInfo> VLGitStashManager::saveStashWithMessage(const QString& message,
                                                                      unsigned options,
                                                                      const QList<QByteArray>& paths,
                                                                      ErrorPtr* error)
{
    const auto operation = saveStashOperation(*this, message, options, paths);
    // Uses runOperation() and not runCommand(), so that a failed save returns before anything is
    // posted. Moving this to runCommand() would change when observers are notified.
    if (!runOperation(operation, error))
        return std::nullopt;
    postDidChangeWorkingTree(*this);
    return operation->createdStashInfo();
}

void VLGitStashManager::applyStash(const VLGitStashInfo& stashInfo, unsigned options,
                                   CompletionHandler completionHandler)
{
    // The outcome is the error alone, so the handler is passed on without a wrapping lambda.
    enqueueCommand(applyStashOperation(*this, stashInfo, options), postDidChangeWorkingTree,
                   std::move(completionHandler));
}

void VLGitStashManager::applyStashRecordingUndo(const VLGitStashInfo& stashInfo, unsigned options,
                                                ApplyStashCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitApplyStashOperation>(backgroundContext(), repository(),
                                                                      stashInfo.commitHash, options);
    enqueueCommand(operation, postDidChangeWorkingTree,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // Record and error are passed on together, with no choice between them:
                       // after conflicts the record is empty and the error is set.
                       if (completionHandler)
                           completionHandler(operation->appliedRecord(), error);
                   });
}

// The record is the one applyStashRecordingUndo() gave its handler. It is optional there and
// required here, so the caller has to check that there is one before asking for the undo.
void VLGitStashManager::revertStashApply(const ZODivStashApplyRecord& record, const VLGitStashInfo& stashInfo,
                                         bool isStashDroppedByApply, CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitRevertApplyStashOperation>(backgroundContext(), repository(), record,
                                                                    stashInfo, isStashDroppedByApply),
                   postDidChange, std::move(completionHandler));
}

bool VLGitStashManager::applyStash(const VLGitStashInfo& stashInfo, unsigned options, ErrorPtr* error)
{
    // Posting is left to runCommand(), because a failed apply may have left conflicts in the files
    // and observers need to hear of that as well.
    return runCommand(applyStashOperation(*this, stashInfo, options), postDidChangeWorkingTree, error);
}

void VLGitStashManager::deleteStashes(const QList<VLGitStashInfo>& stashInfos,
                                      DeleteStashesCompletionHandler completionHandler)
{
    const auto operation = deleteStashesOperation(*this, stashInfos);
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // The list counts even when there is an error: if A is dropped and B fails
                       // out of A, B and C, the handler gets A with B's error, and C was not
                       // tried.
                       if (completionHandler)
                           completionHandler(operation->deletedStashInfos(), error);
                   });
}

bool VLGitStashManager::deleteStashes(const QList<VLGitStashInfo>& stashInfos,
                                      QList<VLGitStashInfo>* deletedStashInfos, ErrorPtr* error)
{
    const auto operation = deleteStashesOperation(*this, stashInfos);
    // The outcome is kept in a local because the list of deleted stashes is complete only after
    // the run and has to be copied out before returning.
    const bool succeeded = runCommand(operation, postDidChange, error);
    // A caller that does not need the list passes null. Otherwise its list is replaced, not
    // appended to, after a failure as well as after a success.
    if (deletedStashInfos)
        *deletedStashInfos = operation->deletedStashInfos();
    return succeeded;
}

void VLGitStashManager::restoreStashes(const QList<VLGitStashInfo>& stashInfos,
                                       RestoreStashesCompletionHandler completionHandler)
{
    const auto operation = restoreStashesOperation(*this, stashInfos);
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // Unlike a deletion, a restore goes on after a failure: if only B fails out
                       // of A, B and C, the handler gets A and C with B's error.
                       if (completionHandler)
                           completionHandler(operation->restoredStashInfos(), error);
                   });
}

bool VLGitStashManager::restoreStashes(const QList<VLGitStashInfo>& stashInfos, ErrorPtr* error)
{
    // Answers only success and the first error; which stashes came back is known only through the
    // asynchronous form.
    return runCommand(restoreStashesOperation(*this, stashInfos), postDidChange, error);
}
