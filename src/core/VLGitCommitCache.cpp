/*
 * Keeps commits in a mutex-guarded QCache so that signatures verified once can be put onto later
 * loads of the same commits. updateWithCommits stores copies under repository ID and hash; the two
 * cachedCommits methods hand commits back through withCachedSignature. The public methods take the
 * one non-recursive lock themselves, so they must not call one another while holding it.
 */
#include "VLGitCommitCache.h"

VLGitCommitCache& VLGitCommitCache::sharedCache()
{
    static VLGitCommitCache cache;
    return cache;
}

std::optional<VLGitCommit> VLGitCommitCache::commitForCommitHash(const ObjectID& repositoryID,
                                                                 const QString& commitHash) const
{
    const std::lock_guard lock(m_mutex);
    // QCache::object also marks the entry as recently used, so even this const lookup changes the
    // cache and needs the lock. The pointer belongs to the cache and may dangle after the next
    // insert, hence the copy.
    if (const VLGitCommit* commit = m_cache.object(Key{repositoryID, commitHash}))
        return *commit;
    return std::nullopt;
}

void VLGitCommitCache::updateWithCommits(const QList<VLGitCommit>& commits)
{
    const std::lock_guard lock(m_mutex);
    // The cache owns the new copy and deletes whatever it held under that key. Each entry costs 1,
    // so a list longer than CountLimit pushes out its own earlier commits.
    for (const VLGitCommit& commit : commits)
        m_cache.insert(Key{commit.repositoryID(), commit.commitHash()}, new VLGitCommit(commit));
}

QList<VLGitCommit> VLGitCommitCache::cachedCommitsForCommits(const QList<VLGitCommit>& commits) const
{
    const std::lock_guard lock(m_mutex);
    // With nothing cached the list is returned as it is, without a lookup per commit.
    if (m_cache.isEmpty())
        return commits;
    QList<VLGitCommit> result;
    result.reserve(commits.size());
    for (const VLGitCommit& commit : commits)
        result.append(withCachedSignature(commit));
    return result;
}

VLGitCommit VLGitCommitCache::cachedCommitForCommit(const VLGitCommit& commit) const
{
    const std::lock_guard lock(m_mutex);
    return m_cache.isEmpty() ? commit : withCachedSignature(commit);
}

VLGitCommit VLGitCommitCache::withCachedSignature(const VLGitCommit& commit) const
{
    // Only the signature is taken: the loaded commit carries its refs as they are now, the cached
    // one those of when it was verified.
    const VLGitCommit* cached = m_cache.object(Key{commit.repositoryID(), commit.commitHash()});
    // A commit without a cached copy, or whose copy has no signature, comes back unchanged and
    // keeps any signature it already had.
    const std::optional<VLGPGSignature> signature = cached ? cached->gpgSignature() : std::nullopt;
    return signature ? commit.commitWithGPGSignature(*signature) : commit;
}
