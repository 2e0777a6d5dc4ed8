/*
 * Translates the option bits into the merge manager's sequence options and cherry-picks the
 * revisions in the order given.
 */
#include "VLGitCherryPickOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitCherryPickOperation::VLGitCherryPickOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList revisions, unsigned options)
    : VLGitMergeProcessOperation(std::move(managedObjectContext), repository)
    , m_revisions(std::move(revisions))
    , m_options(options)
{
    // An empty list is a caller's mistake, caught at construction and not at execution.
    VL_PARAMETER_ASSERT(!m_revisions.isEmpty(), "revisions");
}

QString VLGitCherryPickOperation::title() const
{
    return QStringLiteral("Cherry-Pick");
}

void VLGitCherryPickOperation::execute()
{
    ZODivSequenceOptions options;
    // Bit 1 is inverted, bit 2 is not: options 0 commits without fast-forwarding, 3 fast-forwards
    // without committing.
    options.commitsChanges = !(m_options & 1);
    options.fastForwards = m_options & 2;
    // Read at execution, so a change made after construction still counts if it comes before the
    // run.
    options.mainlineParentNumber = m_mainlineParentNumber;
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .cherryPickRevisions(m_revisions, options, &error))
        finishWithError(error);
}
