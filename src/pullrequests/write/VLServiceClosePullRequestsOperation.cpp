/*
 * Closes one pull request on its service and then removes the local record. The factory method
 * checks that the service supports closing and reduces the objects to their IDs. The base class is
 * told the verb and those IDs; startWriteRequest then sends the command through the writer it is
 * given, and applyResult brings the store in line.
 */
#include "VLServiceClosePullRequestsOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceClosePullRequestsOperation>
VLServiceClosePullRequestsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const VLServiceAccount& account)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    // A pull request without a repository gives a null service through the conditional above, so
    // this test covers both cases and repository is non-null when its ID is taken below. Callers
    // must handle the null result.
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::ClosePullRequest))
        return nullptr;
    return std::make_shared<VLServiceClosePullRequestsOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID());
}

VLServiceClosePullRequestsOperation::VLServiceClosePullRequestsOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::ClosePullRequest,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID)
{
}

std::shared_ptr<HostingAPIRequest>
VLServiceClosePullRequestsOperation::startWriteRequest(const VLServicePullRequestWriter& writer,
                                                       const VLServicePullRequestWriteTarget& target,
                                                       VLServicePullRequestWriter::Completion completion)
{
    return writer.closePullRequest(target, std::move(completion));
}

bool VLServiceClosePullRequestsOperation::applyResult(const VLServicePullRequestWriteResult&,
                                                      const Records& records, VLUpdateChangeset& changeset,
                                                      ErrorPtr*)
{
    // The answer's content is not needed: whatever it holds, the record is destroyed and the step
    // reports success.
    destroyPullRequest(records, changeset);
    return true;
}
