/*
 * Declares the operation that adds a comment to an existing pull request: the base class supplies
 * the common write, and this class adds the text, the writer call and the storing of the answer.
 */
#pragma once

#include "VLServicePullRequestWriteOperation.h"

// A new comment at the top of the pull request's conversation, stored as the service returned it.
class VLServiceCreatePullRequestCommentOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceCreatePullRequestCommentOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest, const QString& body,
                                      const VLServiceAccount& account);

    // Takes object IDs, not records, and does not test whether the service can create comments;
    // that test is made in operationWithManagedObjectContext.
    VLServiceCreatePullRequestCommentOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const ObjectID& serviceAccountID,
                                               const ObjectID& serviceRepositoryID,
                                               const ObjectID& servicePullRequestID, QString body);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    // Gives false, storing nothing, when the pull request's record or the returned comment is
    // absent.
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;

private:
    // Kept as a member because the request is started after construction.
    QString m_body;
};
