#pragma once

#include "VLServicePullRequestWriteOperation.h"

// An answer to a comment, naming that comment as its parent, stored under it and the pull request
// as the service returned it. Only the services that keep threads of replies have it.
class VLServiceReplyToPullRequestCommentOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without replies.
    static std::shared_ptr<VLServiceReplyToPullRequestCommentOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest,
                                      const VLServicePullRequestComment& servicePullRequestComment,
                                      const QString& body, const VLServiceAccount& account);

    VLServiceReplyToPullRequestCommentOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                const ObjectID& serviceAccountID,
                                                const ObjectID& serviceRepositoryID,
                                                const ObjectID& servicePullRequestID,
                                                const ObjectID& servicePullRequestCommentID, QString body);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;

private:
    QString m_body;
};
