#include "VLGitChangesetByComparingRevisionsOperation.h"

#include "Assert.h"
#include "VLGitChangeset.h"
#include "VLGitDiffOptionsHelpers.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "ZODivDiffCommands.h"

VLGitChangesetByComparingRevisionsOperation::VLGitChangesetByComparingRevisionsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QString revision, QString toRevision, QStringList filePaths, std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_revision(std::move(revision))
    , m_toRevision(std::move(toRevision))
    , m_filePaths(std::move(filePaths))
    , m_diffOptions(std::move(diffOptions))
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(!m_toRevision.isEmpty(), "toRevision");
}

std::shared_ptr<VLGitChangeset> VLGitChangesetByComparingRevisionsOperation::loadedChangeset() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedChangeset;
}

QString VLGitChangesetByComparingRevisionsOperation::title() const
{
    return QStringLiteral("Changeset by Comparing Revisions");
}

QStringList VLGitChangesetByComparingRevisionsOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupHistory)};
}

void VLGitChangesetByComparingRevisionsOperation::execute()
{
    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsByComparingRevisions(
        gitRepository(), m_revision, m_toRevision, m_filePaths,
        VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(m_diffOptions), &error);
    if (!diffs)
        return finishWithError(error);
    const std::shared_ptr<VLGitChangeset> changeset =
        VLGitLoadCommitChangesetOperation::changesetWithDiffs(repositoryID(), *diffs);
    const std::lock_guard lock(m_mutex);
    m_loadedChangeset = changeset;
}
