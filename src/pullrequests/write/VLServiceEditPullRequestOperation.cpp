/*
 * Turns an edit of a stored pull request into a write operation and brings the stored record in
 * line with the answer. The factory goes from the pull request to its repository and service, and
 * hands the operation object IDs and a copy of the edit. startWriteRequest then passes that edit
 * to the writer, and applyResult feeds the returned pull request through an updater into the
 * record and the changeset.
 */
#include "VLServiceEditPullRequestOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestLookup.h"
#include "VLServicePullRequestUpdater.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceEditPullRequestOperation>
VLServiceEditPullRequestOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const VLServiceAccount& account, const VLServicePullRequestUpdateInfo& updateInfo)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    // Null here means that nothing will be sent: VLServicePullRequestWriteCommands::enqueue takes
    // a null operation and calls the completion handler with a null error.
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::EditPullRequest))
        return nullptr;
    return std::make_shared<VLServiceEditPullRequestOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID(), updateInfo);
}

VLServiceEditPullRequestOperation::VLServiceEditPullRequestOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID,
    VLServicePullRequestUpdateInfo updateInfo)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::EditPullRequest,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID)
    , m_updateInfo(std::move(updateInfo))
{
}

std::shared_ptr<HostingAPIRequest>
VLServiceEditPullRequestOperation::startWriteRequest(const VLServicePullRequestWriter& writer,
                                                     const VLServicePullRequestWriteTarget& target,
                                                     VLServicePullRequestWriter::Completion completion)
{
    return writer.editPullRequest(target, m_updateInfo, std::move(completion));
}

bool VLServiceEditPullRequestOperation::applyResult(const VLServicePullRequestWriteResult& result,
                                                    const Records& records, VLUpdateChangeset& changeset,
                                                    ErrorPtr*)
{
    // Both sides are needed: the stored record to write to and the pull request from the answer to
    // read from. With either absent, nothing is touched and false is returned.
    if (!records.pullRequest || !result.pullRequest)
        return false;
    VLServicePullRequestLookup lookup(records.service);
    VLServicePullRequestUpdater updater(*records.pullRequest, *result.pullRequest, lookup);
    updater.update();
    // When the updater reports no change, the record stays out of the changeset. The result is
    // still true, because the edit itself was carried out.
    if (updater.hasChanges())
        changeset.addUpdatedObject(*records.pullRequest);
    return true;
}
