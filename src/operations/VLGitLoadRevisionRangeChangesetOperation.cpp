#include "VLGitLoadRevisionRangeChangesetOperation.h"

#include "Assert.h"
#include "VLGitChangeset.h"
#include "VLGitDiffOptionsHelpers.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "ZODivDiffCommands.h"

VLGitLoadRevisionRangeChangesetOperation::VLGitLoadRevisionRangeChangesetOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    VLGitRevisionRange revisionRange, QStringList filePaths, std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_revisionRange(std::move(revisionRange))
    , m_filePaths(std::move(filePaths))
    , m_diffOptions(std::move(diffOptions))
{
    VL_PARAMETER_ASSERT(!m_revisionRange.startRevision().isEmpty() && !m_revisionRange.endRevision().isEmpty(),
                        "revisionRange");
}

std::shared_ptr<VLGitChangeset> VLGitLoadRevisionRangeChangesetOperation::loadedChangeset() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedChangeset;
}

QString VLGitLoadRevisionRangeChangesetOperation::title() const
{
    return QStringLiteral("Load Revision Range Changeset");
}

QStringList VLGitLoadRevisionRangeChangesetOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupHistory)};
}

void VLGitLoadRevisionRangeChangesetOperation::execute()
{
    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsForRevisionRange(
        gitRepository(), m_revisionRange.startRevision(), m_revisionRange.endRevision(), m_filePaths,
        VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(m_diffOptions), &error);
    if (!diffs)
        return finishWithError(error);
    const std::shared_ptr<VLGitChangeset> changeset =
        VLGitLoadCommitChangesetOperation::changesetWithDiffs(repositoryID(), *diffs);
    const std::lock_guard lock(m_mutex);
    m_loadedChangeset = changeset;
}
