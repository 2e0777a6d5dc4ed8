/*
 * Asks the service to merge one pull request and, when the result is applied, removes the local
 * record. The factory refuses a pull request without a repository or service, and a service type
 * that does not take the merge verb. The options travel from the factory through the constructor
 * into the request; the result step does not look at them.
 */
#include "VLServiceMergePullRequestsOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceMergePullRequestsOperation>
VLServiceMergePullRequestsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const VLServiceAccount& account, const std::optional<VLServicePullRequestMergeOptions>& mergeOptions)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::MergePullRequest))
        return nullptr;
    return std::make_shared<VLServiceMergePullRequestsOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID(), mergeOptions);
}

VLServiceMergePullRequestsOperation::VLServiceMergePullRequestsOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID,
    std::optional<VLServicePullRequestMergeOptions> mergeOptions)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::MergePullRequest,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID)
    , m_mergeOptions(mergeOptions)
{
}

std::shared_ptr<HostingAPIRequest>
VLServiceMergePullRequestsOperation::startWriteRequest(const VLServicePullRequestWriter& writer,
                                                       const VLServicePullRequestWriteTarget& target,
                                                       VLServicePullRequestWriter::Completion completion)
{
    // The optional becomes a pointer: unset options give null, which the merge method functions
    // treat like VLServicePullRequestMergeType::None. The pointer leads into this operation's own
    // member, so it is valid no longer than the operation lives.
    return writer.mergePullRequest(target, m_mergeOptions ? &*m_mergeOptions : nullptr,
                                   std::move(completion));
}

bool VLServiceMergePullRequestsOperation::applyResult(const VLServicePullRequestWriteResult&,
                                                      const Records& records, VLUpdateChangeset& changeset,
                                                      ErrorPtr*)
{
    // The contents of the answer are not read, as a merged pull request needs no field updates,
    // just removal. The changeset goes along with the records so that the removal can be noted in
    // it.
    destroyPullRequest(records, changeset);
    return true;
}
