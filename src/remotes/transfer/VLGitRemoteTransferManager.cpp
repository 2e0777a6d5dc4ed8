#include "VLGitRemoteTransferManager.h"

#include "VLGitFetchOperation.h"
#include "VLGitPullOperation.h"
#include "VLGitPushOperation.h"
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
                                             quint64 options, FetchCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitFetchOperation>(backgroundContext(), repository(),
                                                                 remoteInfo, refSpec, options);
    const std::weak_ptr<VLGitFetchOperation> weakOperation = operation;
    enqueueRemoteCommand(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? operation->fetchResult() : std::nullopt, error);
        });
}

void VLGitRemoteTransferManager::pullRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                            const QString& refSpec, quint64 options,
                                            CompletionHandler completionHandler)
{
    enqueueRemoteCommand(
        std::make_shared<VLGitPullOperation>(backgroundContext(), repository(), remoteInfo, refSpec, options),
        std::move(completionHandler));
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
        // Pending(sync): git-svn's branch and tag commands publish on SVN remotes.
        completionHandler(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLGitRemoteTransferManager",
                                        "Publishing on the SVN remote “%1” is not available yet.")
                .arg(remoteInfo.name)));
        return;
    }
    const quint64 unforced = options & ~(VLGitPushOptionForce | VLGitPushOptionForceWithLease);
    pushRemote(remoteInfo, QStringLiteral("%1:%2").arg(localRefName, remoteRefName), {}, unforced,
               std::move(completionHandler));
}

void VLGitRemoteTransferManager::unpublishRef(const VLGitRemoteInfo& remoteInfo, const QString& remoteRefName,
                                              const QString& publishedObjectHash,
                                              CompletionHandler completionHandler)
{
    pushRemote(remoteInfo, u':' + remoteRefName, publishedObjectHash, VLGitPushOptionForceWithLease,
               std::move(completionHandler));
}

void VLGitRemoteTransferManager::enqueueRemoteCommand(const VLGitRepositoryOperationPtr& operation,
                                                      CompletionHandler completionHandler)
{
    postRepositoryDidStartRemoteActivityNotification();
    enqueueCommand(
        operation, [](VLGitManager& manager) { manager.postRepositoryDidFinishRemoteActivityNotification(); },
        std::move(completionHandler));
}
