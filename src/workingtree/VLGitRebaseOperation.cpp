/*
 * Turns a stored revision, two optional base revisions and a set of option bits into one
 * rebaseWithRevision() call on the merge manager. The constructor takes the parameters, which stay
 * constant afterwards, and execute() translates the bits and reports a failure.
 */
#include "VLGitRebaseOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"

VLGitRebaseOperation::VLGitRebaseOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           QString revision, std::optional<QString> currentBaseRevision,
                                           std::optional<QString> targetBaseRevision, unsigned options)
    : VLGitMergeProcessOperation(std::move(managedObjectContext), repository)
    , m_revision(std::move(revision))
    , m_currentBaseRevision(std::move(currentBaseRevision))
    , m_targetBaseRevision(std::move(targetBaseRevision))
    , m_options(options)
{
    // Checks the member, because the parameter has already been moved from at this point.
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

QString VLGitRebaseOperation::title() const
{
    return QStringLiteral("Rebase");
}

VLGitRepositoryOperationType VLGitRebaseOperation::type() const
{
    return VLGitRepositoryOperationType::Rebase;
}

void VLGitRebaseOperation::execute()
{
    ZODivRebaseOptions options;
    // The bits are independent: 1 sets keepsEmptyCommits alone, 2 preservesMergeCommits alone, and
    // 3 sets both. The bases are passed on as optionals, so an absent one stays distinct from an
    // empty string.
    options.keepsEmptyCommits = m_options & 1;
    options.preservesMergeCommits = m_options & 2;
    ErrorPtr error;
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .rebaseWithRevision(m_revision, m_currentBaseRevision, m_targetBaseRevision, options, &error))
        finishWithError(error);
}
