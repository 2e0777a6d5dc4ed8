#pragma once

#include "VLServicePullRequestWriteOperation.h"

// The pull request closed (declined) on the service, then its record destroyed: the list holds
// open pull requests only.
class VLServiceClosePullRequestsOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceClosePullRequestsOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest,
                                      const VLServiceAccount& account);

    VLServiceClosePullRequestsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID,
                                        const ObjectID& servicePullRequestID);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;
};
