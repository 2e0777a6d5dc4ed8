/*
 * Runs the tag commands of a repository by building an operation for each and passing it to the
 * base manager, which queues it or waits for it. Commands that change tags go along with
 * postDidChange, while verification is a query and posts nothing. Results stay in the operation,
 * which the completion lambdas therefore hold until they have read it. Reloading posts the
 * changeset of the tag records instead of the general notification.
 */
#include "VLGitTagManager.h"

#include "Assert.h"
#include "VLGitCreateTagOperation.h"
#include "VLGitDeleteTagsOperation.h"
#include "VLGitKeptRefListings.h"
#include "VLGitRestoreTagsOperation.h"
#include "VLGitUpdateTagsOperation.h"
#include "VLGitVerifyTagOperation.h"

namespace {

// Tag commands move no files, so the working-tree notification the stash commands post has no
// place here.
void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

// Each command builds its operation in one place, which both of its forms run.
std::shared_ptr<VLGitCreateTagOperation> createTagOperation(const VLGitManager& manager, const QString& name,
                                                            const QString& startRevision, const QString& message,
                                                            bool signs, const QString& gpgKeyFingerprint)
{
    return std::make_shared<VLGitCreateTagOperation>(manager.backgroundContext(), manager.repository(), name,
                                                     startRevision, message, signs, gpgKeyFingerprint);
}

// The base operation type will do: a deletion takes all tags or none, so success or an error tells
// the whole outcome and there is no partial list to read.
VLGitRepositoryOperationPtr deleteTagsOperation(const VLGitManager& manager, const QList<VLGitTagInfo>& tagInfos)
{
    return std::make_shared<VLGitDeleteTagsOperation>(manager.backgroundContext(), manager.repository(), tagInfos);
}

std::shared_ptr<VLGitRestoreTagsOperation> restoreTagsOperation(const VLGitManager& manager,
                                                                const QList<VLGitTagInfo>& tagInfos)
{
    return std::make_shared<VLGitRestoreTagsOperation>(manager.backgroundContext(), manager.repository(),
                                                       tagInfos);
}

std::shared_ptr<VLGitVerifyTagOperation> verifyTagOperation(const VLGitManager& manager, const QString& refName)
{
    // Checked here so that both forms of the verification share the check, before an operation is
    // made.
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    return std::make_shared<VLGitVerifyTagOperation>(manager.backgroundContext(), manager.repository(), refName);
}

} // namespace

VLGitTagManager::VLGitTagManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

// The manager has to be owned by a shared_ptr, since reloading calls shared_from_this().
std::shared_ptr<VLGitTagManager>
VLGitTagManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitTagManager>(repository);
}

void VLGitTagManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    // The kept listing is looked up now, on the caller's thread, and travels with the operation;
    // it comes from the shared listings and not from this manager.
    const auto operation = VLGitUpdateTagsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(),
        VLGitKeptRefListings::sharedListings().tagListingForRepository(*repository()));
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitTagManager>(shared_from_this());
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Runs after a failure too, so observers learn that the reload has ended, and always
        // before the handler.
        self->postRepositoryDidUpdateTagsNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitTagManager::createTagWithName(const QString& name, const QString& startRevision, const QString& message,
                                        bool signs, const QString& gpgKeyFingerprint,
                                        CreateTagCompletionHandler completionHandler)
{
    const auto operation = createTagOperation(*this, name, startRevision, message, signs, gpgKeyFingerprint);
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // An error wins over whatever the operation holds: the handler never gets a
                       // tag and an error together.
                       if (completionHandler)
                           completionHandler(error ? std::nullopt : operation->createdTagInfo(), error);
                   });
}

std::optional<VLGitTagInfo> VLGitTagManager::createTagWithName(const QString& name, const QString& startRevision,
                                                               const QString& message, bool signs,
                                                               const QString& gpgKeyFingerprint, ErrorPtr* error)
{
    const auto operation = createTagOperation(*this, name, startRevision, message, signs, gpgKeyFingerprint);
    // Posting is part of runCommand(), so nothing is posted here, unlike in the synchronous stash
    // save, which does it by hand.
    if (!runCommand(operation, postDidChange, error))
        return std::nullopt;
    return operation->createdTagInfo();
}

void VLGitTagManager::deleteTags(const QList<VLGitTagInfo>& tagInfos, CompletionHandler completionHandler)
{
    enqueueCommand(deleteTagsOperation(*this, tagInfos), postDidChange, std::move(completionHandler));
}

bool VLGitTagManager::deleteTags(const QList<VLGitTagInfo>& tagInfos, ErrorPtr* error)
{
    return runCommand(deleteTagsOperation(*this, tagInfos), postDidChange, error);
}

void VLGitTagManager::restoreTags(const QList<VLGitTagInfo>& tagInfos,
                                  RestoreTagsCompletionHandler completionHandler)
{
    const auto operation = restoreTagsOperation(*this, tagInfos);
    enqueueCommand(operation, postDidChange,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // The names are handed over with the error, since a restore may succeed in
                       // part: if v1 comes back and v2 fails, the handler gets v1 and v2's error.
                       if (completionHandler)
                           completionHandler(operation->restoredTagNames(), error);
                   });
}

bool VLGitTagManager::restoreTags(const QList<VLGitTagInfo>& tagInfos, ErrorPtr* error)
{
    // The names that came back are not available in this form; false means at least one tag
    // failed, not that none was restored.
    return runCommand(restoreTagsOperation(*this, tagInfos), postDidChange, error);
}

void VLGitTagManager::verifyGPGSignatureForTagWithName(const QString& refName,
                                                       VerifyCompletionHandler completionHandler)
{
    // The member pointer tells the base manager which result to read from the ended operation, so
    // no lambda has to hold the operation here.
    enqueueQuery(verifyTagOperation(*this, refName), &VLGitVerifyTagOperation::gpgSignature,
                 std::move(completionHandler));
}

std::optional<VLGPGSignature> VLGitTagManager::verifyGPGSignatureForTagWithName(const QString& refName,
                                                                                ErrorPtr* error)
{
    // runQuery() wraps the result in an optional, and the signature is itself optional. This
    // flattens the two, so nullopt stands both for a failed run and for a run without a signature;
    // the error tells them apart.
    return runQuery(verifyTagOperation(*this, refName), &VLGitVerifyTagOperation::gpgSignature, error)
        .value_or(std::nullopt);
}
