/*
 * Looks up and stores whole tree listings under one mutex, and hands out copies, so a result
 * outlives its eviction. The lookup also locks exclusively, because QCache::object() reorders the
 * entries by last use.
 */
#include "VLGitTreeEntryCache.h"

std::optional<QList<VLGitTreeEntry>> VLGitTreeEntryCache::treeEntries(const QString& commitHash,
                                                                      const std::optional<QString>& filePath,
                                                                      Listing listing) const
{
    const std::lock_guard lock(m_mutex);
    if (const QList<VLGitTreeEntry>* entries = m_cache.object(Key{commitHash, filePath, listing}))
        return *entries;
    return std::nullopt;
}

void VLGitTreeEntryCache::setTreeEntries(const QList<VLGitTreeEntry>& treeEntries, const QString& commitHash,
                                         const std::optional<QString>& filePath, Listing listing)
{
    const std::lock_guard lock(m_mutex);
    // QCache owns the new list and deletes the one it replaces. The default cost of 1 makes the
    // limit count listings, whatever their length.
    m_cache.insert(Key{commitHash, filePath, listing}, new QList<VLGitTreeEntry>(treeEntries));
}
