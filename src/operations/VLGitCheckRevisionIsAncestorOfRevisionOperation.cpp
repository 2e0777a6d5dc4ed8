/*
 * Asks the Git layer's merge manager whether one revision is an ancestor of another and keeps the
 * answer for readers on other threads. Both revisions must be non-empty.
 */
#include "VLGitCheckRevisionIsAncestorOfRevisionOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitCheckRevisionIsAncestorOfRevisionOperation::VLGitCheckRevisionIsAncestorOfRevisionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QString ancestorRevision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Check Ancestor Revision"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_ancestorRevision(std::move(ancestorRevision))
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(!m_ancestorRevision.isEmpty(), "ancestorRevision");
}

void VLGitCheckRevisionIsAncestorOfRevisionOperation::execute()
{
    ErrorPtr error;
    // The ancestor goes first, the reverse of this constructor's order; swapping the two asks the
    // opposite question.
    const std::optional<bool> isAncestor = ZODivMergeManager::mergeManagerWithRepository(gitRepository())
                                               .revisionIsAncestor(m_ancestorRevision, m_revision, &error);
    // An empty optional means the question could not be answered. m_isAncestor then keeps its
    // initial false, so the operation's error has to be looked at before isAncestor().
    if (!isAncestor)
        return finishWithError(error);
    m_isAncestor = *isAncestor;
}
