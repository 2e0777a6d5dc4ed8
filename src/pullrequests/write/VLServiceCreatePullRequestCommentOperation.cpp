/*
 * Posts a new comment on a pull request and stores the comment the service sends back. The text is
 * held by the operation from construction until startWriteRequest passes it to the writer. The
 * stored record is built in applyResult from the service's answer, not from that text, so it
 * carries what the service assigned or changed.
 */
#include "VLServiceCreatePullRequestCommentOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceCreatePullRequestCommentOperation>
VLServiceCreatePullRequestCommentOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const QString& body, const VLServiceAccount& account)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    // A missing repository has already become a null service here, so both it and a service that
    // cannot create comments end in a null operation.
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::CreateComment))
        return nullptr;
    return std::make_shared<VLServiceCreatePullRequestCommentOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID(), body);
}

VLServiceCreatePullRequestCommentOperation::VLServiceCreatePullRequestCommentOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID, QString body)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::CreateComment,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID)
    , m_body(std::move(body))
{
}

std::shared_ptr<HostingAPIRequest> VLServiceCreatePullRequestCommentOperation::startWriteRequest(
    const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
    VLServicePullRequestWriter::Completion completion)
{
    return writer.createComment(target, m_body, std::move(completion));
}

bool VLServiceCreatePullRequestCommentOperation::applyResult(const VLServicePullRequestWriteResult& result,
                                                             const Records& records,
                                                             VLUpdateChangeset& changeset, ErrorPtr*)
{
    // Both are needed: the record, since the comment is stored under a pull request that may no
    // longer be found, and the answer's comment, which is dereferenced next. If either is null,
    // the changeset stays untouched and the result is false.
    if (!records.pullRequest || !result.comment)
        return false;
    storeCommentInfo(*result.comment, records, nullptr, changeset);
    return true;
}
