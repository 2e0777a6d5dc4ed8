#pragma once

#include "VLServicePullRequestWriteOperation.h"

// A comment deleted on the service. The store keeps the record: the reload of the conversation
// that follows removes it with whatever the service dropped along.
class VLServiceDeletePullRequestCommentOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceDeletePullRequestCommentOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest,
                                      const VLServicePullRequestComment& servicePullRequestComment,
                                      const VLServiceAccount& account);

    VLServiceDeletePullRequestCommentOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const ObjectID& serviceAccountID,
                                               const ObjectID& serviceRepositoryID,
                                               const ObjectID& servicePullRequestID,
                                               const ObjectID& servicePullRequestCommentID);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;
};
