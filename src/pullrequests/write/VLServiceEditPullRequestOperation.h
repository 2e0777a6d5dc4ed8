#pragma once

#include "VLServicePullRequestUpdateInfo.h"
#include "VLServicePullRequestWriteOperation.h"

// Title, description or base branch changed on the service; the record takes what the service
// returned. Only the fields the edit sets are sent.
class VLServiceEditPullRequestOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceEditPullRequestOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest,
                                      const VLServiceAccount& account,
                                      const VLServicePullRequestUpdateInfo& servicePullRequestUpdateInfo);

    VLServiceEditPullRequestOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID,
                                      const ObjectID& servicePullRequestID,
                                      VLServicePullRequestUpdateInfo servicePullRequestUpdateInfo);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;

private:
    VLServicePullRequestUpdateInfo m_updateInfo;
};
