/*
 * Declares the operation that edits one comment: the base class receives the IDs that locate it,
 * and this class holds the new text, starts the edit and applies the returned comment to the
 * existing record.
 */
#pragma once

#include "VLServicePullRequestWriteOperation.h"

// A comment's text changed on the service; the record takes the text, date and version returned.
class VLServiceEditPullRequestCommentOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceEditPullRequestCommentOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest,
                                      const VLServicePullRequestComment& servicePullRequestComment,
                                      const QString& body, const VLServiceAccount& account);

    // Does not check the service's type, unlike operationWithManagedObjectContext, and takes the
    // comment by ID, so its record may be gone by the time the answer is applied.
    VLServiceEditPullRequestCommentOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                             const ObjectID& serviceAccountID,
                                             const ObjectID& serviceRepositoryID,
                                             const ObjectID& servicePullRequestID,
                                             const ObjectID& servicePullRequestCommentID, QString body);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    // Updates the record already stored and does not create one: a missing record gives false.
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;

private:
    // The text to send, not the text to store; the record takes its text from the service's
    // answer.
    QString m_body;
};
