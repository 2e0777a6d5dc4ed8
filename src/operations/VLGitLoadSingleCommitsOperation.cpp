/*
 * Loads commits with one lookup per revision, in the order given, and publishes the list under a
 * mutex only after every lookup has succeeded. Readers get a copy, which is empty until then and
 * stays empty after a failure.
 */
#include "VLGitLoadSingleCommitsOperation.h"

#include "VLGitLoadCommitOperation.h"

VLGitLoadSingleCommitsOperation::VLGitLoadSingleCommitsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Single Commits"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revisions(std::move(revisions))
{
}

QList<VLGitCommit> VLGitLoadSingleCommitsOperation::loadedCommits() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedCommits;
}

void VLGitLoadSingleCommitsOperation::execute()
{
    // One log per revision: a log of them all would walk ranges and drop a revision given twice.
    QList<VLGitCommit> commits;
    commits.reserve(m_revisions.size());
    for (const QString& revision : m_revisions) {
        ErrorPtr error;
        const std::optional<VLGitCommit> commit =
            VLGitLoadCommitOperation::loadCommit(repositoryDescriptor(), revision, false, &error);
        // The first failure ends the load: for A, B, C with B unknown, C is never looked up and
        // A's commit goes with the local list.
        if (!commit)
            return finishWithError(error);
        commits.append(*commit);
    }
    const std::lock_guard lock(m_mutex);
    m_loadedCommits = std::move(commits);
}
