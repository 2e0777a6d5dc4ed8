/*
 * Starts the writes that concern whole pull requests: create, merge, close and edit. Each builds
 * its operation on the background context and gives it to enqueue together with the kind of
 * announcement its result needs. The three that act on an existing pull request first let
 * answersGone answer for one that is gone. Merge and close announce the list in any case once
 * their operation has ended, while create and edit do so when something changed.
 */
#include "VLServiceClosePullRequestsOperation.h"
#include "VLServiceContextManager.h"
#include "VLServiceCreatePullRequestOperation.h"
#include "VLServiceEditPullRequestOperation.h"
#include "VLServiceMergePullRequestsOperation.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestManager.h"
#include "VLServicePullRequestWriteCommands.h"

namespace {

using Announcement = VLServicePullRequestWriteCommands::Announcement;
using VLServicePullRequestWriteCommands::answersGone;
using VLServicePullRequestWriteCommands::enqueue;

std::shared_ptr<ManagedObjectContext> backgroundContext()
{
    return VLServiceContextManager::sharedManager().backgroundContext();
}

} // namespace

void VLServicePullRequestManager::createServicePullRequest(
    const VLServicePullRequestCreationInfo& creationInfo, const VLServiceRepository& serviceRepository,
    const VLServiceAccount& account, CompletionHandler completionHandler) const
{
    // There is no answersGone check, because no pull request exists yet that could be gone. The
    // repository passed in is what the operation is built from.
    enqueue(VLServiceCreatePullRequestOperation::operationWithManagedObjectContext(
                backgroundContext(), serviceRepository, account, creationInfo),
            Announcement::PullRequests, std::move(completionHandler));
}

void VLServicePullRequestManager::mergePullRequest(const VLServicePullRequest& servicePullRequest,
                                                   const VLServiceAccount& account,
                                                   const VLServicePullRequestMergeOptions& mergeOptions,
                                                   CompletionHandler completionHandler) const
{
    // If this is true, the completion handler has already received its error. The handler is moved
    // only further down, so it is still intact for this call.
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::MergePullRequest, completionHandler))
        return;
    // The options turn into a filled optional here, so a merge started by this method hands the
    // writer a non-null pointer even when mergeType is None. PullRequestsAlways makes enqueue post
    // a notification without a changeset when the operation recorded no updates.
    enqueue(VLServiceMergePullRequestsOperation::operationWithManagedObjectContext(
                backgroundContext(), servicePullRequest, account, mergeOptions),
            Announcement::PullRequestsAlways, std::move(completionHandler));
}

void VLServicePullRequestManager::closePullRequest(const VLServicePullRequest& servicePullRequest,
                                                   const VLServiceAccount& account,
                                                   CompletionHandler completionHandler) const
{
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::ClosePullRequest, completionHandler))
        return;
    // Announced like a merge: views of the repository's list are told once the operation has
    // ended, even with an empty changeset. A null operation ends earlier in enqueue and posts
    // nothing.
    enqueue(VLServiceClosePullRequestsOperation::operationWithManagedObjectContext(
                backgroundContext(), servicePullRequest, account),
            Announcement::PullRequestsAlways, std::move(completionHandler));
}

void VLServicePullRequestManager::editPullRequest(const VLServicePullRequest& servicePullRequest,
                                                  const VLServiceAccount& account,
                                                  const VLServicePullRequestUpdateInfo& updateInfo,
                                                  CompletionHandler completionHandler) const
{
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::EditPullRequest, completionHandler))
        return;
    // An edit that leaves the stored record as it was needs no refresh, so the plain PullRequests
    // kind is used and an empty changeset stays silent.
    enqueue(VLServiceEditPullRequestOperation::operationWithManagedObjectContext(
                backgroundContext(), servicePullRequest, account, updateInfo),
            Announcement::PullRequests, std::move(completionHandler));
}
