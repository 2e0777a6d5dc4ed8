/*
 * Turns requests to fetch, pull, push, publish, unpublish and transfer LFS objects into operations
 * on the repository's queue. The requests that run an operation go through enqueueRemoteCommand,
 * which surrounds them with the notifications of remote activity. Publishing and unpublishing are
 * pushes with a special refspec, except on a git-svn remote, where publishing has an operation of
 * its own and unpublishing is refused. Results reach the caller through completion handlers.
 */
#include "VLGitRemoteTransferManager.h"

#include "VLGitFetchOperation.h"
#include "VLGitFetchURLOperation.h"
#include "VLGitPullOperation.h"
#include "VLGitPushOperation.h"
#include "VLGitSVNPublishRefOperation.h"
#include "VLValidator.h"

#include <QCoreApplication>

VLGitRemoteTransferManager::VLGitRemoteTransferManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitRemoteTransferManager>
VLGitRemoteTransferManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitRemoteTransferManager>(repository);
}

void VLGitRemoteTransferManager::fetchRemote(const VLGitRemoteInfo& remoteInfo, const QString& refSpec,
                                             quint64 options, FetchCompletionHandler completionHandler,
                                             bool unattended)
{
    const auto operation = std::make_shared<VLGitFetchOperation>(backgroundContext(), repository(),
                                                                 remoteInfo, refSpec, options);
    operation->setUnattended(unattended);
    // The handler holds the operation weakly, so it does not prolong the operation's life and
    // cannot form a reference cycle with it.
    const std::weak_ptr<VLGitFetchOperation> weakOperation = operation;
    enqueueRemoteCommand(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            // The fetch result is passed on only if there was no error and the operation still
            // exists; otherwise the caller gets nullopt beside the error. An empty handler is
            // allowed.
            if (completionHandler)
                completionHandler(operation && !error ? operation->fetchResult() : std::nullopt, error);
        });
}

void VLGitRemoteTransferManager::fetchRemoteURL(VLGitRemoteConnectionPtr remoteConnection,
                                                const QString& refSpec,
                                                FetchCompletionHandler completionHandler)
{
    // The connection comes from the caller and is moved into the operation, in place of the remote
    // info that fetchRemote takes.
    const auto operation = std::make_shared<VLGitFetchURLOperation>(backgroundContext(), repository(),
                                                                    std::move(remoteConnection), refSpec);
    const std::weak_ptr<VLGitFetchURLOperation> weakOperation = operation;
    enqueueRemoteCommand(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? operation->fetchResult() : std::nullopt, error);
        });
}

std::weak_ptr<VLGitRepositoryOperation> VLGitRemoteTransferManager::pullRemote(
    const std::optional<VLGitRemoteInfo>& remoteInfo, const QString& refSpec, quint64 options,
    PullCompletionHandler completionHandler, std::function<void()> fetchedHandler)
{
    const auto operation =
        std::make_shared<VLGitPullOperation>(backgroundContext(), repository(), remoteInfo, refSpec, options);
    // The handler is set before the operation is enqueued, because the operation may start as soon
    // as it is in the queue.
    operation->setFetchedHandler(std::move(fetchedHandler));
    const std::weak_ptr<VLGitPullOperation> weakOperation = operation;
    enqueueRemoteCommand(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // The locked pointer keeps the operation alive while the handler runs. The handler
            // gets a raw pointer, which is null if the operation is already gone and must not be
            // kept after the call.
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation.get(), error);
        });
    // The caller gets a weak reference and has to lock it before each use, since the operation can
    // end at any time.
    return operation;
}

void VLGitRemoteTransferManager::pushRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                            const QString& refSpec, const QString& leaseValueCommitHash,
                                            quint64 options, CompletionHandler completionHandler)
{
    enqueueRemoteCommand(std::make_shared<VLGitPushOperation>(backgroundContext(), repository(), remoteInfo,
                                                              refSpec, leaseValueCommitHash, options),
                         std::move(completionHandler));
}

void VLGitRemoteTransferManager::publishRef(const VLGitRemoteInfo& remoteInfo, const QString& localRefName,
                                            const QString& remoteRefName, quint64 options,
                                            CompletionHandler completionHandler)
{
    if (remoteInfo.isSVNRemote) {
        const bool isTag = remoteRefName.startsWith(QLatin1String("refs/tags/"));
        // The search starts after "refs/" (five characters) to find the slash that ends the kind
        // of ref. In "refs/heads/topic/a" it is at 10, so the name is "topic/a"; in "refs/tags/v1"
        // it is at 9, which leaves "v1". Without such a slash indexOf returns -1 and the whole
        // string is kept.
        const QString name = remoteRefName.mid(remoteRefName.indexOf(u'/', 5) + 1);
        enqueueRemoteCommand(
            std::make_shared<VLGitSVNPublishRefOperation>(backgroundContext(), repository(), remoteInfo,
                                                          isTag ? VLGitSVNPublishRefOperation::Kind::Tag
                                                                : VLGitSVNPublishRefOperation::Kind::Branch,
                                                          name, localRefName),
            std::move(completionHandler));
        return;
    }
    // Both force bits are cleared, so publishing does not overwrite a ref on the remote by force:
    // options 7 (tags, force, lease) become 1 (tags). With the lease bit gone, the empty lease
    // hash passed below is not used.
    const quint64 unforced = options & ~(VLGitPushOptionForce | VLGitPushOptionForceWithLease);
    pushRemote(remoteInfo, QStringLiteral("%1:%2").arg(localRefName, remoteRefName), {}, unforced,
               std::move(completionHandler));
}

void VLGitRemoteTransferManager::unpublishRef(const VLGitRemoteInfo& remoteInfo, const QString& remoteRefName,
                                              const QString& publishedObjectHash,
                                              CompletionHandler completionHandler)
{
    if (remoteInfo.isSVNRemote) {
        // Subversion keeps every branch and tag in its history; git-svn deletes none.
        completionHandler(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLGitRemoteTransferManager",
                                        "“%1” cannot be taken off the SVN remote “%2”: git-svn deletes no "
                                        "branches or tags in Subversion.")
                .arg(remoteRefName.mid(remoteRefName.indexOf(u'/', 5) + 1), remoteInfo.name)));
        return;
    }
    // A refspec with an empty source deletes the destination, as in ":refs/heads/topic". The lease
    // limits this to the object that was published: if the ref has moved on the remote since, git
    // refuses the deletion.
    pushRemote(remoteInfo, u':' + remoteRefName, publishedObjectHash, VLGitPushOptionForceWithLease,
               std::move(completionHandler));
}

void VLGitRemoteTransferManager::transferLFSObjects(const VLGitRemoteInfo& remoteInfo,
                                                    VLGitLFSTransferOperation::Kind kind,
                                                    CompletionHandler completionHandler)
{
    enqueueRemoteCommand(
        std::make_shared<VLGitLFSTransferOperation>(backgroundContext(), repository(), remoteInfo, kind),
        std::move(completionHandler));
}

void VLGitRemoteTransferManager::enqueueRemoteCommand(const VLGitRepositoryOperationPtr& operation,
                                                      CompletionHandler completionHandler)
{
    // The start is announced before enqueueing so that the finish cannot come first. Activity
    // therefore counts from the request and includes the time the operation waits in the queue.
    postRepositoryDidStartRemoteActivityNotification();
    enqueueCommand(
        operation, [](VLGitManager& manager) { manager.postRepositoryDidFinishRemoteActivityNotification(); },
        std::move(completionHandler));
}
