/*
 * Translates the option bits and the mainline parent into sequence options and has the merge
 * manager revert the revisions. At least one revision is required, and the mainline parent must be
 * set before the operation runs.
 */
#include "VLGitRevertRevisionsOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitRevertRevisionsOperation::VLGitRevertRevisionsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions, unsigned options)
    : VLGitMergeProcessOperation(std::move(managedObjectContext), repository)
    , m_revisions(std::move(revisions))
    , m_options(options)
{
    VL_PARAMETER_ASSERT(!m_revisions.isEmpty(), "revisions");
}

QString VLGitRevertRevisionsOperation::title() const
{
    return QStringLiteral("Revert Revisions");
}

void VLGitRevertRevisionsOperation::execute()
{
    ZODivSequenceOptions options;
    // Bit 1 is inverted: options 0 gives `commitsChanges` true, options 1 gives false. Other bits
    // are not looked at.
    options.commitsChanges = !(m_options & 1);
    options.mainlineParentNumber = m_mainlineParentNumber;
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .revertRevisions(m_revisions, options, &error))
        finishWithError(error);
}
