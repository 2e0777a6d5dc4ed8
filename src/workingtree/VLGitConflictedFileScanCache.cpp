/*
 * Carries conflict scans from one status load to the next. A load asks for the guessed requests,
 * scans those files, and hands the scans back with the entries it found, which become the next
 * guess. One mutex guards the map of caches, another the contents of each cache.
 */
#include "VLGitConflictedFileScanCache.h"

#include "ObjectID.h"
#include "VLGitWorkingTreeEntry.h"

#include <map>

std::shared_ptr<VLGitConflictedFileScanCache>
VLGitConflictedFileScanCache::cacheForRepository(const ObjectID& repositoryID)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<VLGitConflictedFileScanCache>> caches;
    const std::lock_guard lock(mutex);
    // A reference into the map, so the cache made below is stored there and later callers share
    // it.
    std::shared_ptr<VLGitConflictedFileScanCache>& cache =
        caches[repositoryID.uriRepresentation().toString()];
    if (!cache)
        cache = std::make_shared<VLGitConflictedFileScanCache>();
    return cache;
}

QList<VLGitConflictedFileScan::Request> VLGitConflictedFileScanCache::guessedRequests() const
{
    const std::lock_guard lock(m_mutex);
    return m_guessedRequests;
}

void VLGitConflictedFileScanCache::setConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                        Scans scans)
{
    QList<VLGitConflictedFileScan::Request> requests;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (!entry.isUnmerged())
            continue;
        // Stage 2 is missing when our side deleted the file; stage 3 then shows the hash length.
        const QString& sideHash =
            entry.unmergedStageHash(2).isEmpty() ? entry.unmergedStageHash(3) : entry.unmergedStageHash(2);
        requests.append({entry.filePath(), algorithmOfStageHash(sideHash), true, true});
    }
    auto kept = std::make_shared<const Scans>(std::move(scans));
    // Both members change under one lock. Readers still holding the former scans keep that table
    // alive.
    const std::lock_guard lock(m_mutex);
    m_guessedRequests = std::move(requests);
    m_scans = std::move(kept);
}

std::shared_ptr<const VLGitConflictedFileScanCache::Scans> VLGitConflictedFileScanCache::scans() const
{
    const std::lock_guard lock(m_mutex);
    return m_scans;
}

QCryptographicHash::Algorithm VLGitConflictedFileScanCache::algorithmOfStageHash(const QString& hash)
{
    // A SHA-256 hash has 64 hex digits; anything else, an empty hash included, counts as SHA-1.
    return hash.size() == 64 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1;
}
