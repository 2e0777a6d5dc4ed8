/*
 * Declares a write operation that adds merge options to the IDs held by its base, with a factory
 * that may answer null and two overrides that send the request and apply its result.
 */
#pragma once

#include "VLServicePullRequestMergeOptions.h"
#include "VLServicePullRequestWriteOperation.h"

// The pull request merged on the service by the method asked for, then its record destroyed.
class VLServiceMergePullRequestsOperation : public VLServicePullRequestWriteOperation {
public:
    // None for a service without pull requests.
    static std::shared_ptr<VLServiceMergePullRequestsOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& pullRequest,
                                      const VLServiceAccount& account,
                                      const std::optional<VLServicePullRequestMergeOptions>& mergeOptions);

    // Public because std::make_shared constructs the object from outside the class. It does not
    // check the service type; that check is in the factory.
    VLServiceMergePullRequestsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID,
                                        const ObjectID& servicePullRequestID,
                                        std::optional<VLServicePullRequestMergeOptions> mergeOptions);

protected:
    std::shared_ptr<HostingAPIRequest>
    startWriteRequest(const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
                      VLServicePullRequestWriter::Completion completion) override;
    bool applyResult(const VLServicePullRequestWriteResult& result, const Records& records,
                     VLUpdateChangeset& changeset, ErrorPtr* error) override;

private:
    // Unset reaches the writer as a null pointer, while a set value with mergeType None reaches it
    // as a real object that also carries deletesBranchAfterMerge.
    std::optional<VLServicePullRequestMergeOptions> m_mergeOptions;
};
