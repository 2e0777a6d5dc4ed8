/*
 * Turns tag requests into operations on the repository and hands their results to completion
 * handlers. Creating, deleting and restoring go through enqueueCommand with a function that posts
 * the repository change. Reloading and verifying go through enqueueOperation: the first posts a
 * changeset itself, the second posts nothing here. Where a result is wanted, the handler captures
 * the operation and reads it from there.
 */
#include "VLGitTagManager.h"

#include "VLGitCreateTagOperation.h"
#include "VLGitDeleteTagsOperation.h"
#include "VLGitRestoreTagsOperation.h"
#include "VLGitUpdateTagsOperation.h"
#include "VLGitVerifyTagOperation.h"

namespace {

// Tag commands change refs and not files, so no working tree notification is posted.
void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

} // namespace

VLGitTagManager::VLGitTagManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitTagManager>
VLGitTagManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // A manager built on the stack could not reload, because that takes a shared pointer to
    // itself.
    return std::make_shared<VLGitTagManager>(repository);
}

void VLGitTagManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateTagsOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitTagManager>(shared_from_this());
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // The notification goes out first, so observers have been told by the time the caller's
        // handler runs.
        self->postRepositoryDidUpdateTagsNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitTagManager::createTagWithName(const QString& name, const QString& startRevision, const QString& message,
                                        bool signs, const QString& gpgKeyFingerprint,
                                        CreateTagCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitCreateTagOperation>(backgroundContext(), repository(), name,
                                                                     startRevision, message, signs,
                                                                     gpgKeyFingerprint);
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // The created tag is read only after success; with an error the handler
                       // gets no info. The operation is captured because its result exists only
                       // once it has run.
                       if (completionHandler)
                           completionHandler(error ? std::nullopt : operation->createdTagInfo(), error);
                   });
}

void VLGitTagManager::deleteTags(const QList<VLGitTagInfo>& tagInfos, CompletionHandler completionHandler)
{
    // The caller needs nothing but the error, so its handler is passed on without a wrapper.
    enqueueCommand(std::make_shared<VLGitDeleteTagsOperation>(backgroundContext(), repository(), tagInfos),
                   postDidChange, std::move(completionHandler));
}

// Takes the same infos as deleteTags, so a caller that keeps them can bring the deleted tags back.
void VLGitTagManager::restoreTags(const QList<VLGitTagInfo>& tagInfos, CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitRestoreTagsOperation>(backgroundContext(), repository(), tagInfos),
                   postDidChange, std::move(completionHandler));
}

void VLGitTagManager::verifyGPGSignatureForTagWithName(const QString& refName,
                                                       VerifyCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitVerifyTagOperation>(backgroundContext(), repository(), refName);
    // Verifying changes nothing in the repository, hence a plain operation without a change
    // notification. An error leaves the handler without a signature, so it has to look at the
    // error before treating a missing signature as a result.
    enqueueOperation(operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(error ? std::nullopt : operation->gpgSignature(), error);
    });
}
