/*
 * Turns branch requests into operations and hands back their results. A command that changes
 * something has a queued form, which takes a completion handler, and a waiting form, which returns
 * its result and fills an ErrorPtr; both go through enqueueBranchCommand or runBranchCommand,
 * where the change notification is attached. Methods with more to tell than success keep a pointer
 * to their operation and read it after the run. Reloading and the question about commits left
 * behind have only a queued form here and go straight to enqueueOperation.
 */
#include "VLGitBranchManager.h"

#include "Assert.h"
#include "VLGitAddBranchTrackingOperation.h"
#include "VLGitCommitsLeftBehindOperation.h"
#include "VLGitCreateBranchOperation.h"
#include "VLGitDeleteBranchAtCommitOperation.h"
#include "VLGitDeleteBranchesOperation.h"
#include "VLGitKeptRefListings.h"
#include "VLGitRemoveBranchLeaseOperation.h"
#include "VLGitRemoveBranchTrackingOperation.h"
#include "VLGitRenameBranchOperation.h"
#include "VLGitRestoreBranchTrackingOperation.h"
#include "VLGitRestoreBranchesOperation.h"
#include "VLGitSetBranchLeaseOperation.h"
#include "VLGitUpdateBranchesOperation.h"

// Each command builds its operation in one place below, which both of its forms run.
namespace {

// Given to both enqueueCommand and runCommand, so that a queued command and a waiting one announce
// the change in the same way.
void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

// Returns the concrete type because both callers read createdCommitHash() from it after the run.
// Of the options only the track bit is looked at; other bits are ignored here.
std::shared_ptr<VLGitCreateBranchOperation> createBranchOperation(const VLGitManager& manager, const QString& name,
                                                                  const QString& startRevision, unsigned options)
{
    return std::make_shared<VLGitCreateBranchOperation>(
        manager.backgroundContext(), manager.repository(), name, startRevision,
        (options & VLGitBranchManager::CreateBranchOptionTrack) != 0);
}

// The base type is enough, as nothing but the error is read back. Neither the name nor the hash is
// checked here, unlike the ref names in the builders that assert.
VLGitRepositoryOperationPtr deleteBranchAtCommitOperation(const VLGitManager& manager, const QString& name,
                                                          const QString& atCommitHash)
{
    return std::make_shared<VLGitDeleteBranchAtCommitOperation>(manager.backgroundContext(), manager.repository(),
                                                                name, atCommitHash);
}

std::shared_ptr<VLGitDeleteBranchesOperation>
deleteBranchesOperation(const VLGitManager& manager, const QStringList& refNames, bool forceDeletion)
{
    // The flag travels as a number: 1 for a forced deletion, 0 otherwise. An empty list of names
    // is passed on without an assert.
    return std::make_shared<VLGitDeleteBranchesOperation>(manager.backgroundContext(), manager.repository(),
                                                          refNames, forceDeletion ? 1u : 0u);
}

// The settings default to empty for the waiting form of restoreBranches, which has no parameter
// for them; the queued form passes those it was given.
std::shared_ptr<VLGitRestoreBranchesOperation>
restoreBranchesOperation(const VLGitManager& manager, const QList<VLGitBranchInfo>& branchInfos,
                         const VLGitBranchSettings& branchSettings = {})
{
    VL_PARAMETER_ASSERT(!branchInfos.isEmpty(), "branchInfos");
    return std::make_shared<VLGitRestoreBranchesOperation>(manager.backgroundContext(), manager.repository(),
                                                           branchInfos, branchSettings);
}

// The asserts run while the operation is being built, so an empty name shows up in the caller's
// own stack and not later, when the operation executes.
VLGitRepositoryOperationPtr renameBranchOperation(const VLGitManager& manager, const QString& refName,
                                                  const QString& newRefName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    VL_PARAMETER_ASSERT(!newRefName.isEmpty(), "newRefName");
    return std::make_shared<VLGitRenameBranchOperation>(manager.backgroundContext(), manager.repository(), refName,
                                                        newRefName);
}

VLGitRepositoryOperationPtr setUpstreamOperation(const VLGitManager& manager, const QString& upstreamRefName,
                                                 const QString& branchRefName)
{
    VL_PARAMETER_ASSERT(!upstreamRefName.isEmpty(), "upstreamRefName");
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branchRefName");
    // The names swap places here: this function takes the upstream first, the constructor takes
    // the branch first. With "refs/remotes/origin/main" as upstreamRefName and "refs/heads/main"
    // as branchRefName, the operation's m_refName is "refs/heads/main". Both are plain strings, so
    // the compiler would not notice a mix-up.
    return std::make_shared<VLGitAddBranchTrackingOperation>(manager.backgroundContext(), manager.repository(),
                                                             branchRefName, upstreamRefName);
}

// Keeps the concrete type, since both forms read removedEntries() from the operation once it has
// run.
std::shared_ptr<VLGitRemoveBranchTrackingOperation> unsetUpstreamOperation(const VLGitManager& manager,
                                                                           const QString& branchRefName)
{
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branchRefName");
    return std::make_shared<VLGitRemoveBranchTrackingOperation>(manager.backgroundContext(), manager.repository(),
                                                                branchRefName);
}

// The entries have the form in which unsetting an upstream returns them, so that result can be
// handed back here as it is. Only the branch name is asserted; an empty list of entries is passed
// on.
VLGitRepositoryOperationPtr restoreUpstreamOperation(const VLGitManager& manager,
                                                     const QString& branchRefName,
                                                     const QList<std::pair<QString, QString>>& entries)
{
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branchRefName");
    return std::make_shared<VLGitRestoreBranchTrackingOperation>(
        manager.backgroundContext(), manager.repository(), branchRefName, entries);
}

VLGitRepositoryOperationPtr setLeaseOperation(const VLGitManager& manager, const QString& leaseCommitHash,
                                              const QString& leaseRefName, const QString& branchRefName)
{
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "refName");
    // The order differs from the other operations: the branch comes first, ahead of the lease's
    // hash and ref name, and the repository comes before the context. The lease's own two strings
    // are not checked for being empty.
    return std::make_shared<VLGitSetBranchLeaseOperation>(branchRefName, leaseCommitHash, leaseRefName,
                                                          manager.repository(), manager.backgroundContext());
}

// The lease is found by its branch alone, so removing it needs neither the hash nor the ref name
// that setLeaseOperation takes.
VLGitRepositoryOperationPtr removeLeaseOperation(const VLGitManager& manager, const QString& branchRefName)
{
    VL_PARAMETER_ASSERT(!branchRefName.isEmpty(), "branch");
    return std::make_shared<VLGitRemoveBranchLeaseOperation>(manager.backgroundContext(), manager.repository(),
                                                             branchRefName);
}

} // namespace

VLGitBranchManager::VLGitBranchManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

// The manager has to be owned by a shared pointer, because reloading calls shared_from_this(),
// which needs such an owner.
std::shared_ptr<VLGitBranchManager>
VLGitBranchManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitBranchManager>(repository);
}

void VLGitBranchManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    // The operation starts from the branch listing kept for this repository in the shared
    // listings.
    const auto operation = VLGitUpdateBranchesOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(),
        VLGitKeptRefListings::sharedListings().branchListingForRepository(*repository()));
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitBranchManager>(shared_from_this());
    // The operation is captured as well, as its changeset is read only after it has ended. This
    // does not go through enqueueBranchCommand: a reload posts its own notification, with the
    // changeset, in place of postDidChange.
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Posted before the completion handler is called, and after a failed reload too, so a
        // handler can count on the notification having gone out.
        self->postRepositoryDidUpdateBranchesNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}

// The queued form of each changing command ends up here. A new command should do the same, or its
// change would go without postDidChange.
void VLGitBranchManager::enqueueBranchCommand(const VLGitRepositoryOperationPtr& operation,
                                              CompletionHandler completionHandler)
{
    enqueueCommand(operation, postDidChange, std::move(completionHandler));
}

// The waiting counterpart: when it returns, the operation has run, so callers may read results
// from it on the next line.
bool VLGitBranchManager::runBranchCommand(const VLGitRepositoryOperationPtr& operation, ErrorPtr* error)
{
    return runCommand(operation, postDidChange, error);
}

void VLGitBranchManager::createBranchWithName(const QString& name, const QString& startRevision,
                                              unsigned options,
                                              CreateBranchCompletionHandler completionHandler)
{
    const auto operation = createBranchOperation(*this, name, startRevision, options);
    // The lambda shares ownership of the operation, which keeps it alive until its result has been
    // read.
    enqueueBranchCommand(operation, [operation, completionHandler = std::move(completionHandler)](
                                        const ErrorPtr& error) {
        // After an error the handler gets an empty hash, whatever the operation holds. A null
        // handler is allowed.
        if (completionHandler)
            completionHandler(error ? QString() : operation->createdCommitHash(), error);
    });
}

std::optional<QString> VLGitBranchManager::createBranchWithName(const QString& name, const QString& startRevision,
                                                                unsigned options, ErrorPtr* error)
{
    const auto operation = createBranchOperation(*this, name, startRevision, options);
    // A failure gives nullopt and leaves the reason in error; a returned string therefore means
    // that the command succeeded.
    if (!runBranchCommand(operation, error))
        return std::nullopt;
    return operation->createdCommitHash();
}

void VLGitBranchManager::deleteBranchWithName(const QString& name, const QString& atCommitHash,
                                              CompletionHandler completionHandler)
{
    // With no result beyond the error, the caller's handler is passed on without a wrapper. The
    // rename, set upstream, restore upstream and lease commands do likewise.
    enqueueBranchCommand(deleteBranchAtCommitOperation(*this, name, atCommitHash), std::move(completionHandler));
}

bool VLGitBranchManager::deleteBranchWithName(const QString& name, const QString& atCommitHash, ErrorPtr* error)
{
    // Takes the same name and hash as the queued form; the return value tells success and error
    // the reason.
    return runBranchCommand(deleteBranchAtCommitOperation(*this, name, atCommitHash), error);
}

void VLGitBranchManager::deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                                    DeletedBranchesCompletionHandler completionHandler)
{
    const auto operation = deleteBranchesOperation(*this, refNames, forceDeletion);
    enqueueBranchCommand(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // The names and settings are passed on after an error too, not blanked as in
            // createBranchWithName. A handler should look at the names even when there is an
            // error, to learn which deletions the operation recorded.
            if (completionHandler)
                completionHandler(operation->deletedRefNames(), operation->deletedBranchSettings(), error);
        });
}

bool VLGitBranchManager::deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                                    QStringList* deletedRefNames, ErrorPtr* error)
{
    const auto operation = deleteBranchesOperation(*this, refNames, forceDeletion);
    const bool succeeded = runBranchCommand(operation, error);
    // Filled before the outcome is returned, and whether or not the command succeeded. A caller
    // that passes null gets only success or failure; the deleted branches' settings are given by
    // the queued form alone.
    if (deletedRefNames)
        *deletedRefNames = operation->deletedRefNames();
    return succeeded;
}

void VLGitBranchManager::restoreBranches(const QList<VLGitBranchInfo>& branchInfos,
                                         const VLGitBranchSettings& branchSettings,
                                         RefNamesCompletionHandler completionHandler)
{
    // An empty list of branches stops at the builder's assert, before anything is queued.
    const auto operation = restoreBranchesOperation(*this, branchInfos, branchSettings);
    enqueueBranchCommand(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // As with deletion, the names come along with an error, so they have to be read
            // together with it.
            if (completionHandler)
                completionHandler(operation->restoredRefNames(), error);
        });
}

bool VLGitBranchManager::restoreBranches(const QList<VLGitBranchInfo>& branchInfos, QStringList* restoredRefNames,
                                         ErrorPtr* error)
{
    // No settings are given, so the builder's empty default is used. Callers that have settings to
    // bring back need the queued form.
    const auto operation = restoreBranchesOperation(*this, branchInfos);
    const bool succeeded = runBranchCommand(operation, error);
    // Written after a failure as well, so the list can be compared with the branches that were
    // asked for.
    if (restoredRefNames)
        *restoredRefNames = operation->restoredRefNames();
    return succeeded;
}

void VLGitBranchManager::renameBranchWithRefName(const QString& refName, const QString& newRefName,
                                                 CompletionHandler completionHandler)
{
    // The old name comes first and the new one second; both must be non-empty, or the builder
    // asserts before anything is queued.
    enqueueBranchCommand(renameBranchOperation(*this, refName, newRefName), std::move(completionHandler));
}

bool VLGitBranchManager::renameBranchWithRefName(const QString& refName, const QString& newRefName,
                                                 ErrorPtr* error)
{
    // The builder's asserts hold for this form too, so an empty name is not reported through
    // error.
    return runBranchCommand(renameBranchOperation(*this, refName, newRefName), error);
}

void VLGitBranchManager::setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                                     CompletionHandler completionHandler)
{
    // The upstream is the first argument, the branch that gets it the second; the builder turns
    // them round for the operation.
    enqueueBranchCommand(setUpstreamOperation(*this, upstreamRefName, branchRefName), std::move(completionHandler));
}

bool VLGitBranchManager::setUpstream(const QString& upstreamRefName, const QString& branchRefName, ErrorPtr* error)
{
    // The same order of arguments as in the queued form: the upstream, then the branch.
    return runBranchCommand(setUpstreamOperation(*this, upstreamRefName, branchRefName), error);
}

void VLGitBranchManager::unsetUpstreamForBranchWithRefName(const QString& branchRefName,
                                                           UpstreamEntriesCompletionHandler completionHandler)
{
    const auto operation = unsetUpstreamOperation(*this, branchRefName);
    enqueueBranchCommand(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // The entries are passed on even with an error, while the waiting form below gives
            // nullopt then. Whoever wants to restore the upstream later has to keep them, since
            // restoreUpstreamEntries takes them as an argument.
            if (completionHandler)
                completionHandler(operation->removedEntries(), error);
        });
}

std::optional<QList<std::pair<QString, QString>>>
VLGitBranchManager::unsetUpstreamForBranchWithRefName(const QString& branchRefName, ErrorPtr* error)
{
    const auto operation = unsetUpstreamOperation(*this, branchRefName);
    // An empty list still means success; only nullopt stands for a failure, so callers should test
    // the optional and not the list's size.
    if (!runBranchCommand(operation, error))
        return std::nullopt;
    return operation->removedEntries();
}

void VLGitBranchManager::restoreUpstreamEntries(const QString& branchRefName,
                                                const QList<std::pair<QString, QString>>& entries,
                                                CompletionHandler completionHandler)
{
    // The manager remembers no removed entries itself: what is restored is just what the caller
    // hands in.
    enqueueBranchCommand(restoreUpstreamOperation(*this, branchRefName, entries),
                         std::move(completionHandler));
}

bool VLGitBranchManager::restoreUpstreamEntries(const QString& branchRefName,
                                                const QList<std::pair<QString, QString>>& entries,
                                                ErrorPtr* error)
{
    // Works on the caller's entries in the same way, and returns once the operation has run.
    return runBranchCommand(restoreUpstreamOperation(*this, branchRefName, entries), error);
}

void VLGitBranchManager::setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                                            const QString& branchRefName, CompletionHandler completionHandler)
{
    // Three strings in a row: the lease's hash, the lease's ref name, then the branch it belongs
    // to. Swapping them would still compile.
    enqueueBranchCommand(setLeaseOperation(*this, leaseCommitHash, leaseRefName, branchRefName),
                         std::move(completionHandler));
}

bool VLGitBranchManager::setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                                            const QString& branchRefName, ErrorPtr* error)
{
    // Only an empty branch name is caught by an assert; trouble met while the operation runs comes
    // back through error.
    return runBranchCommand(setLeaseOperation(*this, leaseCommitHash, leaseRefName, branchRefName), error);
}

void VLGitBranchManager::removeLeaseRefValueForBranch(const QString& branchRefName,
                                                      CompletionHandler completionHandler)
{
    // Needs a non-empty branch name, which the builder asserts before the command is queued.
    enqueueBranchCommand(removeLeaseOperation(*this, branchRefName), std::move(completionHandler));
}

bool VLGitBranchManager::removeLeaseRefValueForBranch(const QString& branchRefName, ErrorPtr* error)
{
    // False means that the command failed, with the reason in error.
    return runBranchCommand(removeLeaseOperation(*this, branchRefName), error);
}

void VLGitBranchManager::commitsLeftBehindByCheckingOut(const QString& revision,
                                                        CommitsLeftBehindCompletionHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitCommitsLeftBehindOperation>(backgroundContext(), repository(), revision);
    // This only asks a question, so it is queued without postDidChange. The revision is passed on
    // unchecked.
    enqueueOperation(
        operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // After an error the handler gets a default-made value, which must not be read as an
            // answer; it has to look at the error first.
            if (completionHandler)
                completionHandler(error ? ZODivCommitsLeftBehind() : operation->commitsLeftBehind(), error);
        });
}
