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

// A service without the verb answers at once, without error, and posts nothing.
template <class Operation>
void run(const std::shared_ptr<Operation>& operation, Announcement announcement,
         VLServicePullRequestManager::CompletionHandler completionHandler)
{
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    VLServicePullRequestWriteCommands::enqueue(operation, announcement, std::move(completionHandler));
}

// A pull request whose repository is gone cannot be written: said, rather than a quiet success.
bool isGone(const VLServicePullRequest& pullRequest, VLServicePullRequestWriteVerb verb,
            const VLServicePullRequestManager::CompletionHandler& completionHandler)
{
    if (pullRequest.repository() && !pullRequest.isDeleted())
        return false;
    VLServicePullRequestWriteInfo info;
    info.verb = verb;
    info.servicePullRequestNumber = VLServicePullRequestWriteOperation::displayNumber(pullRequest);
    if (completionHandler)
        completionHandler(VLServicePullRequestWriteOperation::nothingSentError(
            info, VLServicePullRequestWriteOperation::pullRequestGoneReason()));
    return true;
}

std::shared_ptr<ManagedObjectContext> backgroundContext()
{
    return VLServiceContextManager::sharedManager().backgroundContext();
}

} // namespace

void VLServicePullRequestManager::createServicePullRequest(
    const VLServicePullRequestCreationInfo& creationInfo, const VLServiceRepository& serviceRepository,
    const VLServiceAccount& account, CompletionHandler completionHandler) const
{
    run(VLServiceCreatePullRequestOperation::operationWithManagedObjectContext(
            backgroundContext(), serviceRepository, account, creationInfo),
        Announcement::PullRequests, std::move(completionHandler));
}

void VLServicePullRequestManager::mergePullRequest(const VLServicePullRequest& servicePullRequest,
                                                   const VLServiceAccount& account,
                                                   const VLServicePullRequestMergeOptions& mergeOptions,
                                                   CompletionHandler completionHandler) const
{
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::MergePullRequest, completionHandler))
        return;
    run(VLServiceMergePullRequestsOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, account, mergeOptions),
        Announcement::PullRequestsAlways, std::move(completionHandler));
}

void VLServicePullRequestManager::closePullRequest(const VLServicePullRequest& servicePullRequest,
                                                   const VLServiceAccount& account,
                                                   CompletionHandler completionHandler) const
{
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::ClosePullRequest, completionHandler))
        return;
    run(VLServiceClosePullRequestsOperation::operationWithManagedObjectContext(backgroundContext(),
                                                                               servicePullRequest, account),
        Announcement::PullRequestsAlways, std::move(completionHandler));
}

void VLServicePullRequestManager::editPullRequest(const VLServicePullRequest& servicePullRequest,
                                                  const VLServiceAccount& account,
                                                  const VLServicePullRequestUpdateInfo& updateInfo,
                                                  CompletionHandler completionHandler) const
{
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::EditPullRequest, completionHandler))
        return;
    run(VLServiceEditPullRequestOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, account, updateInfo),
        Announcement::PullRequests, std::move(completionHandler));
}
