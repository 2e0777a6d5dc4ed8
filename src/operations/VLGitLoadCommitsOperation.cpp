#include "VLGitLoadCommitsOperation.h"

#include "VLGitCommitCache.h"
#include "VLGitHelpers.h"
#include "ZODivLogOptions.h"

#include <QDateTime>

VLGitLoadCommitsOperation::VLGitLoadCommitsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions, QStringList filePaths,
    std::optional<VLGitLogOptions> options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_revisions(std::move(revisions))
    , m_filePaths(std::move(filePaths))
    , m_options(std::move(options))
{
}

std::shared_ptr<VLGitLoadCommitsOperation> VLGitLoadCommitsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QStringList& revisions,
    const QStringList& filePaths, const std::optional<VLGitLogOptions>& options)
{
    return std::make_shared<VLGitLoadCommitsOperation>(std::move(managedObjectContext), repository, revisions,
                                                       filePaths, options);
}

QList<VLGitCommit> VLGitLoadCommitsOperation::loadedCommits() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedCommits;
}

QString VLGitLoadCommitsOperation::title() const
{
    return QStringLiteral("Load Commits");
}

QStringList VLGitLoadCommitsOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupHistory)};
}

std::optional<QList<VLGitCommit>>
VLGitLoadCommitsOperation::loadCommits(const VLGitRepositoryDescriptor& repositoryDescriptor,
                                       const QStringList& revisions, const QStringList& filePaths,
                                       const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    const ZODivLogOptions gitOptions =
        options ? VLGitHelpers::gitLogOptionsFromLogOptions(*options) : ZODivLogOptions();
    const auto gitCommits = ZODivCommit::allCommitsForRevisions(
        revisions, filePaths, repositoryDescriptor.gitRepository(), gitOptions, error);
    if (!gitCommits)
        return std::nullopt;
    QList<VLGitCommit> commits;
    commits.reserve(gitCommits->size());
    for (const ZODivCommit& gitCommit : *gitCommits)
        commits.append(VLGitCommit::commitWithGitCommit(gitCommit, repositoryDescriptor));
    if (!options || !options->verifiesGPGSignatures)
        return VLGitCommitCache::sharedCache().cachedCommitsForCommits(commits);
    auto verified =
        VLGitCommit::commitsByVerifyingSignatures(commits, repositoryDescriptor.gitRepository(), error);
    if (verified)
        VLGitCommitCache::sharedCache().updateWithCommits(*verified);
    return verified;
}

void VLGitLoadCommitsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTimeUtc();
    appendDetailedProgressOutput(QStringLiteral("Loading commits"));
    appendDetailedProgressOutput(QStringLiteral("Verifies GPG signatures: %1")
                                     .arg(m_options && m_options->verifiesGPGSignatures ? 1 : 0));
    ErrorPtr error;
    auto commits = loadCommits(repositoryDescriptor(), m_revisions, m_filePaths, m_options, &error);
    logTimingInfoWithExecutionDate(executionDate);
    if (!commits)
        return finishWithError(error);
    appendDetailedProgressOutput(QStringLiteral("Loaded %1 Git commits").arg(commits->size()));
    const std::lock_guard lock(m_mutex);
    m_loadedCommits = std::move(*commits);
}
