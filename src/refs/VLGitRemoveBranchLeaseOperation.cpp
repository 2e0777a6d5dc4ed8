/*
 * Empties the lease commit hash and lease ref name of one branch record within a repository edit,
 * and ends with an error if that edit gives one.
 */
#include "VLGitRemoveBranchLeaseOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"

VLGitRemoveBranchLeaseOperation::VLGitRemoveBranchLeaseOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString refName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Remove Branch Lease"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refName(std::move(refName))
{
}

void VLGitRemoveBranchLeaseOperation::execute()
{
    const ErrorPtr error = saveRepositoryEdit([this](const std::shared_ptr<VLGitRepository>& repository,
                                                     ManagedObjectContext&, VLUpdateChangeset&, ErrorPtr*) {
        // Looked up in the repository the edit hands in, so the change is made to that edit's own
        // record.
        const auto branch = repository->branchForRefName(m_refName);
        if (branch && !branch->leaseCommitHash().isEmpty() && !branch->leaseRefName().isEmpty()) {
            branch->setLeaseCommitHash(QString());
            branch->setLeaseRefName(QString());
        }
        // A branch that is not found, or that lacks either lease value, is left untouched and
        // still counts as success.
        return true;
    });
    if (error)
        finishWithError(error);
}
