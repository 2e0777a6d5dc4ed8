/*
 * Runs a log query and converts each git commit as it arrives, either streaming the commits or
 * verifying them as a whole. Without verification every commit goes through the shared cache and
 * on to the handler, if one is set; with it the commits are only collected, then verified in one
 * batch, after which the cache is updated. The execute step wraps this static loader with progress
 * output and timing, and stores the list under a mutex.
 */
#include "VLGitLoadCommitsOperation.h"

#include "VLGitCommitCache.h"
#include "ZODivCommit.h"
#include "ZODivLogOptions.h"

#include <QDateTime>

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

std::optional<QList<VLGitCommit>>
VLGitLoadCommitsOperation::loadCommits(const VLGitRepositoryDescriptor& repositoryDescriptor,
                                       const QStringList& revisions, const QStringList& filePaths,
                                       const std::optional<VLGitLogOptions>& options, ErrorPtr* error,
                                       const CommitHandler& commitHandler)
{
    const bool verifies = options && options->verifiesGPGSignatures;
    const VLGitCommitCache& cache = VLGitCommitCache::sharedCache();
    QList<VLGitCommit> commits;
    // On failure the commits gathered so far are dropped with the list, although the handler may
    // already have seen some of them.
    if (!ZODivCommit::enumerateCommitsForRevisions(
            revisions, filePaths, repositoryDescriptor.gitRepository(), gitLogOptions(options), {},
            [&](const ZODivCommit& gitCommit) {
                VLGitCommit commit = VLGitCommit::commitWithGitCommit(gitCommit, repositoryDescriptor);
                // These still lack their signature result, so they are neither exchanged for
                // cached ones nor announced.
                if (verifies) {
                    commits.append(std::move(commit));
                    return;
                }
                commits.append(cache.cachedCommitForCommit(commit));
                // The handler gets the element just stored, which is what the cache returned, so
                // it sees the same commit the caller later finds in the list.
                if (commitHandler)
                    commitHandler(commits.constLast());
            },
            error))
        return std::nullopt;
    if (!verifies)
        return commits;
    auto verified =
        VLGitCommit::commitsByVerifyingSignatures(commits, repositoryDescriptor.gitRepository(), error);
    // Only a successful verification reaches the cache; a failed one is passed on as nullopt.
    if (verified)
        VLGitCommitCache::sharedCache().updateWithCommits(*verified);
    return verified;
}

void VLGitLoadCommitsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTimeUtc();
    appendDetailedProgressOutput(QStringLiteral("Loading commits"));
    appendDetailedProgressOutput(QStringLiteral("Verifies GPG signatures: %1")
                                     .arg(options() && options()->verifiesGPGSignatures ? 1 : 0));
    ErrorPtr error;
    auto commits = loadCommits(repositoryDescriptor(), revisions(), filePaths(), options(), &error, m_commitHandler);
    logTimingInfoWithExecutionDate(executionDate);
    if (!commits)
        return finishWithError(error);
    appendDetailedProgressOutput(QStringLiteral("Loaded %1 Git commits").arg(commits->size()));
    const std::lock_guard lock(m_mutex);
    m_loadedCommits = std::move(*commits);
}
