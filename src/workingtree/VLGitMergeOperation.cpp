/*
 * Translates the option bits into the Git layer's merge options and runs the merge there, passing
 * a failure to finishWithError.
 */
#include "VLGitMergeOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitMergeOperation::VLGitMergeOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                         const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                         unsigned options)
    : VLGitMergeProcessOperation(std::move(managedObjectContext), repository)
    , m_revision(std::move(revision))
    , m_options(options)
{
    // An empty revision is a mistake of the caller, caught here rather than when the merge runs.
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

QString VLGitMergeOperation::title() const
{
    return QStringLiteral("Merge");
}

void VLGitMergeOperation::execute()
{
    ZODivMergeOptions options;
    // Bits 1 and 4 forbid something, so they are inverted: options 0 commits and allows a
    // fast-forward, while 5 (1 + 4) does neither. Bits 2 and 8 are taken as they are.
    options.squashesCommits = m_options & 2;
    options.commitsChanges = !(m_options & 1);
    options.fastForwards = !(m_options & 4);
    options.verifiesSignatures = m_options & 8;
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .mergeWithRevision(m_revision, options, &error))
        finishWithError(error);
}
