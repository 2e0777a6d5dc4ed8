/*
 * Deletes one comment on the service and leaves the local store alone. The factory method checks
 * that the service supports deleting comments and passes on the IDs of the account, repository,
 * pull request and comment. startWriteRequest needs no further data, because the writer finds the
 * comment through the target it is given.
 */
#include "VLServiceDeletePullRequestCommentOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceDeletePullRequestCommentOperation>
VLServiceDeletePullRequestCommentOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const VLServicePullRequestComment& comment, const VLServiceAccount& account)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    // The null service covers a pull request without a repository as well as a repository without
    // a service; repository can be dereferenced only after this test.
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::DeleteComment))
        return nullptr;
    return std::make_shared<VLServiceDeletePullRequestCommentOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID(), comment.objectID());
}

// The IDs share one type, so swapping two of them would still compile; the comment's ID goes last,
// after that of its pull request.
VLServiceDeletePullRequestCommentOperation::VLServiceDeletePullRequestCommentOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID,
    const ObjectID& servicePullRequestCommentID)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::DeleteComment,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID,
                                         servicePullRequestCommentID)
{
}

std::shared_ptr<HostingAPIRequest> VLServiceDeletePullRequestCommentOperation::startWriteRequest(
    const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
    VLServicePullRequestWriter::Completion completion)
{
    return writer.deleteComment(target, std::move(completion));
}

bool VLServiceDeletePullRequestCommentOperation::applyResult(const VLServicePullRequestWriteResult&,
                                                             const Records&, VLUpdateChangeset&, ErrorPtr*)
{
    // Succeeds without reading the answer and adds nothing to the changeset, so this step alone
    // does not make the comment disappear from the store.
    return true;
}
