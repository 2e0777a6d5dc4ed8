/*
 * Writes the lease commit and its ref name to the stored branch record inside a repository edit,
 * and reports an error if that edit fails.
 */
#include "VLGitSetBranchLeaseOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"

VLGitSetBranchLeaseOperation::VLGitSetBranchLeaseOperation(
    QString refName, QString leaseCommitHash, QString leaseRefName,
    const std::shared_ptr<VLGitRepository>& repository,
    std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Set Branch Lease"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refName(std::move(refName))
    , m_leaseCommitHash(std::move(leaseCommitHash))
    , m_leaseRefName(std::move(leaseRefName))
{
}

void VLGitSetBranchLeaseOperation::execute()
{
    const ErrorPtr error = saveRepositoryEdit([this](const std::shared_ptr<VLGitRepository>& repository,
                                                     ManagedObjectContext&, VLUpdateChangeset&, ErrorPtr*) {
        // Looked up inside the edit, by ref name, so the test and the change use the record as it
        // is now. The branch may be gone, hence the null check.
        const auto branch = repository->branchForRefName(m_refName);
        // Behind its upstream, the branch has not seen what the upstream holds: no lease.
        if (branch && branch->behind() == 0) {
            // The two values belong together and are replaced as a pair; with behind() at 2, say,
            // neither is touched and an earlier lease stays.
            branch->setLeaseCommitHash(m_leaseCommitHash);
            branch->setLeaseRefName(m_leaseRefName);
        }
        // Also true when nothing was set: a missing branch or one that is behind skips the lease
        // without failing the operation.
        return true;
    });
    if (error)
        finishWithError(error);
}
