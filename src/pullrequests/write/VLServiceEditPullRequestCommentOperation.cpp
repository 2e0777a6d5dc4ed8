/*
 * Changes the text of an existing comment on the service and updates its local record from the
 * answer. The factory method rejects services that cannot edit comments; the new text waits in
 * m_body until startWriteRequest sends it. The record is not touched before the answer arrives, so
 * until then it keeps the old text.
 */
#include "VLServiceEditPullRequestCommentOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceEditPullRequestCommentOperation>
VLServiceEditPullRequestCommentOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const VLServicePullRequestComment& comment, const QString& body, const VLServiceAccount& account)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    // The conditional above turns a missing repository into a null service, so one test guards the
    // dereferences below and callers get null in either case.
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::EditComment))
        return nullptr;
    return std::make_shared<VLServiceEditPullRequestCommentOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID(), comment.objectID(),
        body);
}

// The comment's ID goes to the base class with the other IDs, while the text stays here, since it
// is the only input particular to this command.
VLServiceEditPullRequestCommentOperation::VLServiceEditPullRequestCommentOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID,
    const ObjectID& servicePullRequestCommentID, QString body)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::EditComment,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID,
                                         servicePullRequestCommentID)
    , m_body(std::move(body))
{
}

std::shared_ptr<HostingAPIRequest>
VLServiceEditPullRequestCommentOperation::startWriteRequest(const VLServicePullRequestWriter& writer,
                                                            const VLServicePullRequestWriteTarget& target,
                                                            VLServicePullRequestWriter::Completion completion)
{
    return writer.editComment(target, m_body, std::move(completion));
}

bool VLServiceEditPullRequestCommentOperation::applyResult(const VLServicePullRequestWriteResult& result,
                                                           const Records& records,
                                                           VLUpdateChangeset& changeset, ErrorPtr*)
{
    // The record can be missing if the comment left the store while the request was running, and
    // the answer can lack a comment. Both pointers are dereferenced next, so either case ends here
    // with false and no change.
    if (!records.comment || !result.comment)
        return false;
    applyCommentInfo(*records.comment, *result.comment, records);
    // Tested after the answer is applied: if the returned values equal the stored ones and leave
    // the record without changes, it is not reported as updated, yet the edit still counts as a
    // success.
    if (records.comment->hasChanges())
        changeset.addUpdatedObject(*records.comment);
    return true;
}
