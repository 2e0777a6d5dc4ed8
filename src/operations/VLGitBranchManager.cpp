/*
 * Wraps each branch command in an operation and queues it through the base class, together with
 * what to post and whom to call afterwards. Reloading uses enqueueOperation() and announces the
 * changeset its operation gathered. The commands that alter branches use enqueueCommand(),
 * creation and deletion at a commit directly, the others by way of enqueueBranchCommand().
 * Handlers that need a result capture the operation and read it once it has ended.
 */
#include "VLGitBranchManager.h"

#include "Assert.h"
#include "VLGitAddBranchTrackingOperation.h"
#include "VLGitCreateBranchOperation.h"
#include "VLGitDeleteBranchAtCommitOperation.h"
#include "VLGitDeleteBranchesOperation.h"
#include "VLGitRemoveBranchLeaseOperation.h"
#include "VLGitRemoveBranchTrackingOperation.h"
#include "VLGitRenameBranchOperation.h"
#include "VLGitRestoreBranchesOperation.h"
#include "VLGitSetBranchLeaseOperation.h"
#include "VLGitUpdateBranchesOperation.h"

VLGitBranchManager::VLGitBranchManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitBranchManager>
VLGitBranchManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // The manager has to be owned by a shared pointer, because reloadWithCompletionHandler() calls
    // shared_from_this(), which throws std::bad_weak_ptr on an object without such an owner.
    return std::make_shared<VLGitBranchManager>(repository);
}

void VLGitBranchManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateBranchesOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitBranchManager>(shared_from_this());
    // The operation is captured next to the manager because its changeset can be read only after
    // it has run.
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Stands outside the test for a handler and ignores the error, so a reload without a
        // handler, or one that failed, is announced too.
        self->postRepositoryDidUpdateBranchesNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitBranchManager::createBranchWithName(const QString& name, const QString& startRevision,
                                              unsigned options,
                                              CreateBranchCompletionHandler completionHandler)
{
    // Only the track bit is read: options of 0 give false and 1 gives true, while 2 gives false
    // because other bits are ignored.
    const auto operation = std::make_shared<VLGitCreateBranchOperation>(
        backgroundContext(), repository(), name, startRevision, (options & CreateBranchOptionTrack) != 0);
    // The notification block gets the manager as an argument and captures nothing, so unlike the
    // block of a reload it doesn't keep the manager alive.
    enqueueCommand(
        operation, [](VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); },
        [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // After an error the hash is empty, whatever the operation holds; callers can rely on
            // a hash only when the error is null.
            if (completionHandler)
                completionHandler(error ? QString() : operation->createdCommitHash(), error);
        });
}

void VLGitBranchManager::deleteBranchWithName(const QString& name, const QString& atCommitHash,
                                              CompletionHandler completionHandler)
{
    // The expected hash travels with the operation instead of being compared here, since the
    // branch could still move before the command's turn comes.
    enqueueCommand(
        std::make_shared<VLGitDeleteBranchAtCommitOperation>(backgroundContext(), repository(), name,
                                                             atCommitHash),
        [](VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); },
        std::move(completionHandler));
}

// Shared last step of the commands below. It takes a handler with an error only, so methods that
// also report ref names first wrap theirs in a lambda of that shape.
void VLGitBranchManager::enqueueBranchCommand(const VLGitRepositoryOperationPtr& operation,
                                              CompletionHandler completionHandler)
{
    enqueueCommand(
        operation, [](VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); },
        std::move(completionHandler));
}

void VLGitBranchManager::deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                                    RefNamesCompletionHandler completionHandler)
{
    // The operation takes option bits rather than a bool: forcing gives 1, otherwise 0.
    const auto operation = std::make_shared<VLGitDeleteBranchesOperation>(backgroundContext(), repository(),
                                                                          refNames, forceDeletion ? 1u : 0u);
    enqueueBranchCommand(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // The names are read whether or not there is an error. If one of three branches isn't
            // fully merged and the deletion is unforced, the handler gets the two deleted names
            // together with the error.
            if (completionHandler)
                completionHandler(operation->deletedRefNames(), error);
        });
}

void VLGitBranchManager::restoreBranches(const QList<VLGitBranchInfo>& branchInfos,
                                         RefNamesCompletionHandler completionHandler)
{
    // An empty list counts as a caller's mistake here, while deleteBranchesWithRefNames() takes
    // one without an assertion.
    VL_PARAMETER_ASSERT(!branchInfos.isEmpty(), "branchInfos");
    const auto operation =
        std::make_shared<VLGitRestoreBranchesOperation>(backgroundContext(), repository(), branchInfos);
    enqueueBranchCommand(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // As with deletion, the names are passed on beside an error, so a partly successful
            // run tells which branches came back.
            if (completionHandler)
                completionHandler(operation->restoredRefNames(), error);
        });
}

void VLGitBranchManager::renameBranchWithRefName(const QString& refName, const QString& newRefName,
                                                 CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    VL_PARAMETER_ASSERT(!newRefName.isEmpty(), "newRefName");
    enqueueBranchCommand(
        std::make_shared<VLGitRenameBranchOperation>(backgroundContext(), repository(), refName, newRefName),
        std::move(completionHandler));
}

void VLGitBranchManager::setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                                     CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!upstreamRefName.isEmpty(), "upstreamRefName");
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branchRefName");
    // Mind the order: this method takes the upstream first, the operation the branch first. Both
    // are strings, so the compiler wouldn't notice a swap.
    enqueueBranchCommand(std::make_shared<VLGitAddBranchTrackingOperation>(backgroundContext(), repository(),
                                                                           branchRefName, upstreamRefName),
                         std::move(completionHandler));
}

void VLGitBranchManager::unsetUpstreamForBranchWithRefName(const QString& branchRefName,
                                                           CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branchRefName");
    enqueueBranchCommand(std::make_shared<VLGitRemoveBranchTrackingOperation>(backgroundContext(),
                                                                              repository(), branchRefName),
                         std::move(completionHandler));
}

void VLGitBranchManager::setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                                            const QString& branchRefName, CompletionHandler completionHandler)
{
    // Only the branch name is asserted; the hash and the lease ref go to the operation as given,
    // even when empty.
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "refName");
    // This constructor has an order of its own: the three strings first, branch, hash, then lease
    // ref, and the repository ahead of the context.
    enqueueBranchCommand(std::make_shared<VLGitSetBranchLeaseOperation>(
                             branchRefName, leaseCommitHash, leaseRefName, repository(), backgroundContext()),
                         std::move(completionHandler));
}

void VLGitBranchManager::removeLeaseRefValueForBranch(const QString& branchRefName,
                                                      CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branch");
    // Counterpart of setLeaseCommitHash(); the branch name is enough, so the caller needn't know
    // the recorded lease values.
    enqueueBranchCommand(
        std::make_shared<VLGitRemoveBranchLeaseOperation>(backgroundContext(), repository(), branchRefName),
        std::move(completionHandler));
}
