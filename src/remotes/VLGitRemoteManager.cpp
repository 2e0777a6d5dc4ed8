/*
 * Turns each request about a repository's remotes into one operation object, built on the
 * manager's background context and repository. Methods with an ErrorPtr pass it to runOperation
 * and return that call's bool; methods with a completion handler pass it to enqueueOperation, and
 * the outcome goes to the handler. The manager keeps no remote data here, so names and snapshots
 * such as VLGitRemoteInfo tell an operation what to work on. Listing and cancelling bypass all
 * this and go straight to the queue.
 */
#include "VLGitRemoteManager.h"

#include "VLGitPushRemoteBranchOperation.h"
#include "VLGitRemoteConfigurationOperation.h"
#include "VLGitRestoreRemotesOperation.h"
#include "VLGitSetRemoteConnectionOperation.h"
#include "VLGitTagsOnRemotesOperation.h"
#include "VLGitUpdateRemotesOperation.h"

VLGitRemoteManager::VLGitRemoteManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitRemoteManager>
VLGitRemoteManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // Managers have to be owned by a shared_ptr, because reloadWithCompletionHandler calls
    // shared_from_this(), which throws std::bad_weak_ptr on an object no shared_ptr owns.
    return std::make_shared<VLGitRemoteManager>(repository);
}

void VLGitRemoteManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateRemotesOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitRemoteManager>(shared_from_this());
    // The handler holds the operation as well as the manager, since the changeset is read from the
    // operation after it has ended.
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Posted whatever the error says, and before the caller's handler, which can therefore
        // count on observers having been notified already.
        self->postRepositoryDidUpdateRemotesNotificationWithChangeset(operation->changeset());
        // The handler is optional: a caller who needs just the notification can pass an empty one.
        if (completionHandler)
            completionHandler(error);
    });
}

bool VLGitRemoteManager::addRemoteWithName(const QString& name, const QString& url, ErrorPtr* error)
{
    // Blocks the caller until the operation has had its turn on the queue. The overload below
    // builds the same operation but reports to a handler.
    return runOperation(
        VLGitRemoteConfigurationOperation::addRemoteOperation(backgroundContext(), repository(), name, url),
        error);
}

void VLGitRemoteManager::addRemoteWithName(const QString& name, const QString& url,
                                           CompletionHandler completionHandler)
{
    enqueueOperation(
        VLGitRemoteConfigurationOperation::addRemoteOperation(backgroundContext(), repository(), name, url),
        std::move(completionHandler));
}

VLGitTagsOnRemotes::Stop VLGitRemoteManager::findTagsOnRemotes(const QStringList& tagNames,
                                                               VLGitTagsOnRemotes::Completion completion)
{
    const auto operation =
        std::make_shared<VLGitTagsOnRemotesOperation>(backgroundContext(), repository(), tagNames);
    // The error is ignored: the completion gets whatever answers the operation collected. After a
    // cancel the completion is not called at all, so a caller that used the returned function must
    // not wait for it.
    enqueueOperation(operation, [operation, completion = std::move(completion)](const ErrorPtr&) {
        if (!operation->isCancelled())
            completion(operation->answers());
    });
    // Held weakly, so a caller may keep the function long after the search without keeping the
    // operation and its answers alive. Once the operation is gone, lock() gives null and the call
    // does nothing.
    return [weakOperation = std::weak_ptr<VLGitTagsOnRemotesOperation>(operation)] {
        if (const auto operation = weakOperation.lock())
            operation->cancel();
    };
}

void VLGitRemoteManager::addSVNRemoteWithName(const QString& name, const QString& url,
                                              const ZODivSVNLayout& layout,
                                              CompletionHandler completionHandler)
{
    // Has no blocking counterpart, unlike addRemoteWithName.
    enqueueOperation(VLGitRemoteConfigurationOperation::addSVNRemoteOperation(
                         backgroundContext(), repository(), name, url, layout),
                     std::move(completionHandler));
}

bool VLGitRemoteManager::rename(const QString& name, const QString& newName, ErrorPtr* error)
{
    return runOperation(VLGitRemoteConfigurationOperation::renameRemoteOperation(backgroundContext(),
                                                                                 repository(), name, newName),
                        error);
}

void VLGitRemoteManager::rename(const QString& name, const QString& newName,
                                CompletionHandler completionHandler)
{
    enqueueOperation(VLGitRemoteConfigurationOperation::renameRemoteOperation(backgroundContext(),
                                                                              repository(), name, newName),
                     std::move(completionHandler));
}

bool VLGitRemoteManager::deleteRemotesWithNames(const QStringList& names, ErrorPtr* error)
{
    // Passes no place for the removed configuration sections, so the caller gets nothing back to
    // restore the remotes' other keys from. A deletion that is to be undone needs the overload
    // below.
    return runOperation(
        VLGitRemoteConfigurationOperation::deleteRemotesOperation(backgroundContext(), repository(), names),
        error);
}

void VLGitRemoteManager::deleteRemotesWithNames(const QStringList& names,
                                                const std::shared_ptr<VLGitRemovedRemoteSections>& removedSections,
                                                CompletionHandler completionHandler)
{
    // The caller and the operation share removedSections. The caller keeps its own pointer and
    // reads the hash once the handler has run; reading it earlier would race with the worker
    // thread that fills it.
    enqueueOperation(VLGitRemoteConfigurationOperation::deleteRemotesOperation(backgroundContext(), repository(),
                                                                               names, removedSections),
                     std::move(completionHandler));
}

void VLGitRemoteManager::deleteAddedRemote(const QString& name, const QString& url,
                                           CompletionHandler completionHandler)
{
    // Identifies the remote by name and URL together, where deleteRemotesWithNames goes by the
    // name alone.
    enqueueOperation(VLGitRemoteConfigurationOperation::deleteAddedRemoteOperation(backgroundContext(),
                                                                                   repository(), name, url),
                     std::move(completionHandler));
}

bool VLGitRemoteManager::storeDownstreamRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                                         const VLGitRemoteInfo& remoteInfo, ErrorPtr* error)
{
    // The four blocking connection methods run the same operation and differ in two arguments: the
    // connection, null for a removal, and the side it belongs to.
    return runOperation(
        std::make_shared<VLGitSetRemoteConnectionOperation>(
            backgroundContext(), repository(), remoteInfo, connection, VLGitRemoteConnectionType::Downstream),
        error);
}

bool VLGitRemoteManager::storeUpstreamRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                                       const VLGitRemoteInfo& remoteInfo, ErrorPtr* error)
{
    return runOperation(
        std::make_shared<VLGitSetRemoteConnectionOperation>(backgroundContext(), repository(), remoteInfo,
                                                            connection, VLGitRemoteConnectionType::Upstream),
        error);
}

bool VLGitRemoteManager::removeDownstreamRemoteConnectionForRemoteInfo(const VLGitRemoteInfo& remoteInfo,
                                                                       ErrorPtr* error)
{
    // The null connection is what asks for the removal, so this equals
    // storeDownstreamRemoteConnection called with a null connection.
    return runOperation(
        std::make_shared<VLGitSetRemoteConnectionOperation>(backgroundContext(), repository(), remoteInfo,
                                                            nullptr, VLGitRemoteConnectionType::Downstream),
        error);
}

bool VLGitRemoteManager::removeUpstreamRemoteConnectionForRemoteInfo(const VLGitRemoteInfo& remoteInfo,
                                                                     ErrorPtr* error)
{
    return runOperation(
        std::make_shared<VLGitSetRemoteConnectionOperation>(backgroundContext(), repository(), remoteInfo,
                                                            nullptr, VLGitRemoteConnectionType::Upstream),
        error);
}

void VLGitRemoteManager::storeRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                               const VLGitRemoteInfo& remoteInfo,
                                               VLGitRemoteConnectionType side,
                                               CompletionHandler completionHandler)
{
    // Covers the four blocking methods in one: a null connection with Upstream, for instance, does
    // the work of removeUpstreamRemoteConnectionForRemoteInfo.
    enqueueOperation(std::make_shared<VLGitSetRemoteConnectionOperation>(backgroundContext(), repository(),
                                                                         remoteInfo, connection, side),
                     std::move(completionHandler));
}

void VLGitRemoteManager::restoreRemotesWithInfos(const QList<VLGitRemoteInfo>& remoteInfos,
                                                 CompletionHandler completionHandler)
{
    // The snapshots have to be taken before the deletion. A snapshot of the record has no
    // configurationEntries, so the caller fills them from the sections the deletion handed back if
    // keys such as tagopt are to return too.
    enqueueOperation(
        std::make_shared<VLGitRestoreRemotesOperation>(backgroundContext(), repository(), remoteInfos),
        std::move(completionHandler));
}

void VLGitRemoteManager::changeRefSpec(const VLGitRemoteInfo& remoteInfo, VLGitRefSpecType type,
                                       const QString& oldRefSpec, const QString& newRefSpec,
                                       CompletionHandler completionHandler)
{
    // Takes nothing but the name from the snapshot, so its refspec lists may be out of date. The
    // old text tells which entry is meant: old "A" with new "B" puts B where A was, old "A" with
    // an empty new text deletes A.
    enqueueOperation(VLGitRemoteConfigurationOperation::refSpecOperation(
                         backgroundContext(), repository(), remoteInfo.name, type, oldRefSpec, newRefSpec),
                     std::move(completionHandler));
}

void VLGitRemoteManager::setSkipsFetchAll(bool skipsFetchAll, const VLGitRemoteInfo& remoteInfo,
                                          CompletionHandler completionHandler)
{
    // The new value comes from the parameter; the snapshot's own skipsFetchAll is not read. The
    // snapshot gives the name and decides whether the setting is made for a git-svn or a Git
    // remote.
    enqueueOperation(VLGitRemoteConfigurationOperation::fetchModeOperation(
                         backgroundContext(), repository(), remoteInfo.name,
                         remoteInfo.isSVNRemote ? VLGitRemoteSCMType::SVN : VLGitRemoteSCMType::Git,
                         skipsFetchAll),
                     std::move(completionHandler));
}

void VLGitRemoteManager::deleteRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                                            CompletionHandler completionHandler)
{
    // Without a new name the push deletes the branch. With no lease commit set, the commit in the
    // info is the one the branch must still be at.
    enqueueOperation(
        std::make_shared<VLGitPushRemoteBranchOperation>(backgroundContext(), repository(), remoteBranchInfo),
        std::move(completionHandler));
}

void VLGitRemoteManager::deleteRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                                            const QString& leaseCommitHash,
                                            CompletionHandler completionHandler)
{
    auto operation =
        std::make_shared<VLGitPushRemoteBranchOperation>(backgroundContext(), repository(), remoteBranchInfo);
    // Has to be set before the operation is queued, because a worker may start it at once.
    operation->setLeaseCommitHash(leaseCommitHash);
    enqueueOperation(operation, std::move(completionHandler));
}

void VLGitRemoteManager::renameRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                                            const QString& theNewRefName, CompletionHandler completionHandler)
{
    // The fourth argument is what turns the deleting push into a rename.
    enqueueOperation(std::make_shared<VLGitPushRemoteBranchOperation>(backgroundContext(), repository(),
                                                                      remoteBranchInfo, theNewRefName),
                     std::move(completionHandler));
}

QStringList VLGitRemoteManager::allRemoteOperationUUIDs() const
{
    // These are the identifiers that cancelRemoteOperationWithUUID takes. The list is a snapshot:
    // an operation may have ended by the time its identifier is used.
    return queue()->allRemoteOperationUUIDs();
}

void VLGitRemoteManager::cancelRemoteOperationWithUUID(const QString& identifier) const
{
    queue()->cancelOperationWithUUID(identifier);
}
