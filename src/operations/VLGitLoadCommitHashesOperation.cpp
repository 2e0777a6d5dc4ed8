#include "VLGitLoadCommitHashesOperation.h"

#include "Assert.h"
#include "VLGitHelpers.h"
#include "ZODivCommit.h"
#include "ZODivLogOptions.h"

VLGitLoadCommitHashesOperation::VLGitLoadCommitHashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions, QStringList filePaths,
    std::optional<VLGitLogOptions> options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_revisions(std::move(revisions))
    , m_filePaths(std::move(filePaths))
    , m_options(std::move(options))
{
    VL_PARAMETER_ASSERT(!m_revisions.isEmpty(), "revisions");
}

QStringList VLGitLoadCommitHashesOperation::loadedCommitHashes() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedCommitHashes;
}

QString VLGitLoadCommitHashesOperation::title() const
{
    return QStringLiteral("Load Commit Hashes");
}

QStringList VLGitLoadCommitHashesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupHistory)};
}

void VLGitLoadCommitHashesOperation::execute()
{
    ErrorPtr error;
    auto hashes = ZODivCommit::allCommitHashesForRevisions(
        m_revisions, m_filePaths, gitRepository(),
        m_options ? VLGitHelpers::gitLogOptionsFromLogOptions(*m_options) : ZODivLogOptions(), &error);
    if (!hashes)
        return finishWithError(error);
    const std::lock_guard lock(m_mutex);
    m_loadedCommitHashes = std::move(*hashes);
}
