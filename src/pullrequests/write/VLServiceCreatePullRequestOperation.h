#pragma once

#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestWriteOperation.h"

// A new pull request on the service, then its record under the target repository, found by its
// repository ID among the repositories of the command's service (none found: the command's list
// is loaded again). An answer a reload stored meanwhile updates that record instead of adding a
// second.
class VLServiceCreatePullRequestOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceCreatePullRequestOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServiceRepository& serviceRepository,
                                      const VLServiceAccount& account,
                                      const VLServicePullRequestCreationInfo& servicePullRequestCreationInfo);

    VLServiceCreatePullRequestOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID,
                                        VLServicePullRequestCreationInfo servicePullRequestCreationInfo);

    const VLServicePullRequestCreationInfo& servicePullRequestCreationInfo() const { return m_creationInfo; }
    QVariantMap parameters() const override;

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;
    VLServicePullRequestWriteInfo writeInfo() const override;

private:
    VLServicePullRequestCreationInfo m_creationInfo;
};
