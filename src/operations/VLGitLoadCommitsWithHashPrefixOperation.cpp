/*
 * Resolves a hash prefix in two steps: one command lists the full hashes that begin with it, then
 * each hash is loaded by the shared single-commit loader. The commits keep the order of the
 * hashes.
 */
#include "VLGitLoadCommitsWithHashPrefixOperation.h"

#include "VLGitLoadCommitOperation.h"
#include "ZODivRepositoryCommand.h"

VLGitLoadCommitsWithHashPrefixOperation::VLGitLoadCommitsWithHashPrefixOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString hashPrefix)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Commits With Hash Prefix"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_hashPrefix(std::move(hashPrefix))
{
}

QList<VLGitCommit> VLGitLoadCommitsWithHashPrefixOperation::loadedCommits() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedCommits;
}

void VLGitLoadCommitsWithHashPrefixOperation::execute()
{
    ErrorPtr error;
    const std::optional<QStringList> hashes =
        ZODivRepositoryCommand::commitHashesForHashPrefix(gitRepository(), m_hashPrefix, &error);
    if (!hashes)
        return finishWithError(error);
    QList<VLGitCommit> commits;
    // An empty list is a success with no commits, since the loop then does nothing.
    for (const QString& hash : *hashes) {
        const std::optional<VLGitCommit> commit =
            VLGitLoadCommitOperation::loadCommit(repositoryDescriptor(), hash, false, &error);
        // All or nothing: if the third of three hashes fails, the two commits already read are
        // discarded and nothing is stored.
        if (!commit)
            return finishWithError(error);
        commits.append(*commit);
    }
    const std::lock_guard lock(m_mutex);
    m_loadedCommits = std::move(commits);
}
