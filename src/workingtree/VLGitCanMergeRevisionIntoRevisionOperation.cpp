/*
 * Asks the merge manager whether one revision merges into another and keeps the answer for
 * canMerge().
 */
#include "VLGitCanMergeRevisionIntoRevisionOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitCanMergeRevisionIntoRevisionOperation::VLGitCanMergeRevisionIntoRevisionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QString targetRevision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Compute Branch Mergeability"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_targetRevision(std::move(targetRevision))
{
    // Tests the members, because the parameters have already been moved from.
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "sourceRevision");
    VL_PARAMETER_ASSERT(!m_targetRevision.isEmpty(), "targetRevision");
}

void VLGitCanMergeRevisionIntoRevisionOperation::execute()
{
    ErrorPtr error;
    const std::optional<bool> canMerge = ZODivMergeManager::mergeManagerWithRepository(gitRepository())
                                             .canMergeRevision(m_revision, m_targetRevision, &error);
    // An empty optional means that no answer was reached. A merge that would conflict is an
    // answer, false, and does not end in an error.
    if (!canMerge) {
        finishWithError(error);
        return;
    }
    // Not reached after an error, so canMerge() then stays false too; false alone does not tell a
    // conflict from a failure.
    m_canMerge = *canMerge;
}
