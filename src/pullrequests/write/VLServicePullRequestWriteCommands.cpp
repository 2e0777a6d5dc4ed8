/*
 * Runs write operations on the shared queue and tells the rest of the program how they ended.
 * enqueue reads the IDs before handing the operation over; when it ends, the completion handler is
 * called first, then notifications are posted from the changeset, and a reload is started if the
 * operation asks for one. answersGone is meant to be called before an operation is built, and
 * answers for a pull request that can no longer be written to.
 */
#include "VLServicePullRequestWriteCommands.h"

#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestManager.h"
#include "VLServicePullRequestWriteOperation.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

namespace {

using Announcement = VLServicePullRequestWriteCommands::Announcement;

// Finds a live record in the main context. Null comes back for a null ID, a record that does not
// exist, one of another type, or one already marked as deleted, so callers need a single test.
template <class Record> std::shared_ptr<Record> mainRecord(const ObjectID& objectID)
{
    if (objectID.isNull())
        return nullptr;
    const auto record = std::dynamic_pointer_cast<Record>(
        ManagedObjectContext::mainContext()->existingObjectWithID(objectID, nullptr));
    return record && !record->isDeleted() ? record : nullptr;
}

void reload(Announcement announcement, const ObjectID& accountID, const ObjectID& repositoryID,
            const ObjectID& pullRequestID)
{
    // The lambda copies the IDs and looks the records up only when it runs on the main queue. By
    // then an account, repository or pull request may have been deleted, and in that case nothing
    // is loaded.
    MainQueue::async([=] {
        const auto account = mainRecord<VLServiceAccount>(accountID);
        if (!account)
            return;
        if (announcement == Announcement::Comments) {
            if (const auto pullRequest = mainRecord<VLServicePullRequest>(pullRequestID))
                VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*pullRequest,
                                                                                          *account);
        } else if (const auto repository = mainRecord<VLServiceRepository>(repositoryID)) {
            VLServicePullRequestManager().reloadWithServiceRepository(*repository, *account);
        }
    });
}

} // namespace

void VLServicePullRequestWriteCommands::enqueue(
    const std::shared_ptr<VLServicePullRequestWriteOperation>& operation, Announcement announcement,
    std::function<void(const ErrorPtr& error)> completionHandler)
{
    // The factories answer null for a write the service does not take. The handler still gets its
    // call, with a null error, so a waiting caller is not left hanging.
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    const ObjectID accountID = operation->serviceAccountID();
    const ObjectID repositoryID = operation->serviceRepositoryID();
    const ObjectID pullRequestID = operation->servicePullRequestID();
    // The lambda holds the operation weakly and so does not prolong its life. If it is gone when
    // the lambda runs, the completion handler has still been called, but notifications and reload
    // are skipped.
    const std::weak_ptr<VLServicePullRequestWriteOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [=](const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(error);
        const auto ended = weakOperation.lock();
        if (!ended)
            return;
        auto& notifications = VLServiceNotificationManager::sharedManager();
        const auto changeset = ended->changeset();
        const bool changed = changeset && changeset->hasUpdates();
        if (announcement == Announcement::Comments) {
            if (changed)
                notifications.postServicePullRequestCommentsDidUpdateNotificationWithServiceRepositoryID(
                    repositoryID, changeset);
        } else if (changed) {
            notifications.postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID,
                                                                                              changeset);
        } else if (announcement == Announcement::PullRequestsAlways) {
            // Reached when nothing was recorded and the caller asked for an announcement anyway.
            // Nullopt stands in for the changeset, so receivers cannot count on having one.
            notifications.postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID,
                                                                                              std::nullopt);
        }
        // Independent of the announcement above: one operation can lead to both a pull request or
        // comment notification and this one for its account.
        if (!ended->changedAttributes().isEmpty()) {
            VLUpdateChangeset accounts;
            accounts.addUpdatedObjectIDs({accountID});
            notifications.postServiceAccountsDidUpdateNotificationWithChangeset(accounts);
        }
        // Decided by the operation alone and not by the error, so a write that ended with an error
        // can still cause a reload.
        if (ended->needsReload())
            reload(announcement, accountID, repositoryID, pullRequestID);
    });
}

bool VLServicePullRequestWriteCommands::answersGone(
    const VLServicePullRequest& pullRequest, VLServicePullRequestWriteVerb verb,
    const std::function<void(const ErrorPtr& error)>& completionHandler)
{
    // False leaves the handler uncalled, and the caller goes on to enqueue the write. A pull
    // request that has lost its repository counts as gone just like a deleted one.
    if (pullRequest.repository() && !pullRequest.isDeleted())
        return false;
    VLServicePullRequestWriteInfo info;
    info.verb = verb;
    info.servicePullRequestNumber = VLServicePullRequestWriteOperation::displayNumber(pullRequest);
    // Called directly, before this function returns, and not through the queue. The true result is
    // given even without a handler, so the caller stops in either case.
    if (completionHandler)
        completionHandler(VLServicePullRequestWriteOperation::nothingSentError(
            info, VLServicePullRequestWriteOperation::pullRequestGoneReason()));
    return true;
}
