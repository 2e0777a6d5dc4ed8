/*
 * Reads the file diffs of one of three comparisons, chosen at construction, through the matching
 * git diff command. The execute step translates the diff options, dispatches on the comparison and
 * stores the diffs under a mutex. The summaries reader takes already translated options from its
 * caller and returns its result instead of storing it, so a subclass can build its own execute
 * step on it.
 */
#include "VLGitLoadDiffsOperation.h"

#include "Assert.h"
#include "VLGitDiffOptionsHelpers.h"
#include "ZODivDiffCommands.h"

VLGitLoadDiffsOperation::VLGitLoadDiffsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 Comparison comparison, QString revision,
                                                 QString otherRevision, QStringList filePaths,
                                                 std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_comparison(comparison)
    , m_revision(std::move(revision))
    , m_otherRevision(std::move(otherRevision))
    , m_filePaths(std::move(filePaths))
    , m_diffOptions(std::move(diffOptions))
{
    // Only the first revision is required here; the other one goes unused when the comparison is a
    // single commit.
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

QList<ZODivDiff> VLGitLoadDiffsOperation::loadedDiffs() const
{
    const std::lock_guard lock(m_diffsMutex);
    return m_loadedDiffs;
}

void VLGitLoadDiffsOperation::execute()
{
    const QVariantMap options = VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(m_diffOptions);
    ErrorPtr error;
    std::optional<QList<ZODivDiff>> diffs;
    // Both two-revision commands take the same arguments in the same order, so the case alone
    // decides how the pair is read.
    switch (m_comparison) {
    case Comparison::Commit:
        diffs = ZODivDiffCommands::diffsForCommit(gitRepository(), m_revision, m_filePaths, options, &error);
        break;
    case Comparison::Revisions:
        diffs = ZODivDiffCommands::diffsByComparingRevisions(gitRepository(), m_revision, m_otherRevision,
                                                             m_filePaths, options, &error);
        break;
    case Comparison::RevisionRange:
        diffs = ZODivDiffCommands::diffsForRevisionRange(gitRepository(), m_revision, m_otherRevision,
                                                         m_filePaths, options, &error);
        break;
    }
    // Still nullopt if the command failed; the stored diffs are then left alone.
    if (!diffs)
        return finishWithError(error);
    const std::lock_guard lock(m_diffsMutex);
    m_loadedDiffs = std::move(*diffs);
}

// Nothing is written to the stored diffs, so after an execute step built on this alone the diffs
// accessor returns an empty list.
std::optional<QList<ZODivDiff>> VLGitLoadDiffsOperation::readSummaries(const QVariantMap& options,
                                                                       ErrorPtr* error) const
{
    switch (m_comparison) {
    case Comparison::Commit:
        break;
    case Comparison::Revisions:
        return ZODivDiffCommands::summariesByComparingRevisions(gitRepository(), m_revision, m_otherRevision,
                                                                m_filePaths, options, error);
    case Comparison::RevisionRange:
        return ZODivDiffCommands::summariesForRevisionRange(gitRepository(), m_revision, m_otherRevision,
                                                            m_filePaths, options, error);
    }
    return std::nullopt;
}
