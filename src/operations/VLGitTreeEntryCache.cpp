#include "VLGitTreeEntryCache.h"

std::optional<QList<VLGitTreeEntry>> VLGitTreeEntryCache::treeEntries(const QString& commitHash,
                                                                      const std::optional<QString>& filePath,
                                                                      bool recursive) const
{
    const std::lock_guard lock(m_mutex);
    if (const QList<VLGitTreeEntry>* entries = m_cache.object(Key{commitHash, filePath, recursive}))
        return *entries;
    return std::nullopt;
}

void VLGitTreeEntryCache::setTreeEntries(const QList<VLGitTreeEntry>& treeEntries, const QString& commitHash,
                                         const std::optional<QString>& filePath, bool recursive)
{
    const std::lock_guard lock(m_mutex);
    m_cache.insert(Key{commitHash, filePath, recursive}, new QList<VLGitTreeEntry>(treeEntries));
}
