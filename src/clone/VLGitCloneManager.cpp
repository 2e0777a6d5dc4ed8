/*
 * Picks the operation class for a clone, puts it on the shared queue and answers its identifier at
 * once, while the clone itself runs later. The manager holds no state: any instance can cancel or
 * list clones that another one started, because both requests go straight to the shared queue.
 */
#include "VLGitCloneManager.h"

#include "MainQueue.h"
#include "VLGitCloneOptions.h"
#include "VLGitCloneRepositoryOperation.h"
#include "VLGitCloneSVNRepositoryOperation.h"
#include "VLGitCloningQueue.h"
#include "VLGitLFSCloneOperation.h"

namespace {

// The identifier is made in the operation's constructor, so it is valid while the clone still
// waits in the queue.
QString enqueue(const std::shared_ptr<VLGitCloneOperation>& operation,
                VLGitCloneManager::CompletionHandler completionHandler)
{
    VLGitCloningQueue::sharedQueue().enqueueOperation(
        operation, [handler = std::move(completionHandler)](const ErrorPtr& error) {
            // An empty handler is allowed and queues nothing. Going through async also means that
            // a caller on the main thread has received the identifier before its handler runs.
            if (handler)
                MainQueue::async([handler, error] { handler(error); });
        });
    return operation->identifier();
}

} // namespace

QString VLGitCloneManager::cloneRepositoryAtRemoteURL(const QString& remoteURL, const QUrl& destinationURL,
                                                      const VLGitRemoteConnectionPtr& remoteConnection,
                                                      const QVariantMap& options,
                                                      CompletionHandler completionHandler)
{
    std::shared_ptr<VLGitCloneOperation> operation;
    // A missing key gives an invalid QVariant, whose toBool is false, so the plain clone is the
    // default.
    if (options.value(QLatin1String(VLGitCloneRepositoryOptionUseLFSClone)).toBool())
        operation =
            std::make_shared<VLGitLFSCloneOperation>(remoteURL, destinationURL, remoteConnection, options);
    else
        operation = std::make_shared<VLGitCloneRepositoryOperation>(remoteURL, destinationURL,
                                                                    remoteConnection, options);
    return enqueue(operation, std::move(completionHandler));
}

QString VLGitCloneManager::cloneSVNRepositoryAtRemoteURL(const QString& remoteURL, const QUrl& destinationURL,
                                                         const VLGitRemoteConnectionPtr& remoteConnection,
                                                         const QVariantMap& options,
                                                         CompletionHandler completionHandler)
{
    return enqueue(std::make_shared<VLGitCloneSVNRepositoryOperation>(remoteURL, destinationURL,
                                                                      remoteConnection, options),
                   std::move(completionHandler));
}

void VLGitCloneManager::cancelCloneWithUUID(const QString& uuid) const
{
    // Takes the identifier that the clone methods answered.
    VLGitCloningQueue::sharedQueue().cancelOperationWithUUID(uuid);
}

QStringList VLGitCloneManager::allCloneOperationUUIDs() const
{
    return VLGitCloningQueue::sharedQueue().allCloneOperationUUIDs();
}
