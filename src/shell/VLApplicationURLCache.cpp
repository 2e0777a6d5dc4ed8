/*
 * Answers two questions about a set of files, which applications open it and which is the default,
 * from two least-recently-used caches. Both are keyed by the identifier VLWorkspace derives from
 * the files, so different files with the same identifier share an entry. One mutex guards both
 * caches, and the key is worked out before it is taken.
 */
#include "VLApplicationURLCache.h"

#include "VLWorkspace.h"

namespace {
constexpr int CacheCountLimit = 10;
}

VLApplicationURLCache& VLApplicationURLCache::sharedCache()
{
    static VLApplicationURLCache cache;
    return cache;
}

VLApplicationURLCache::VLApplicationURLCache()
    : m_validApplicationURLsCache(CacheCountLimit)
    , m_defaultApplicationURLCache(CacheCountLimit)
{
}

std::optional<QList<QUrl>>
VLApplicationURLCache::validApplicationURLsForFileURLs(const QList<QUrl>& fileURLs) const
{
    const QString key = VLWorkspace::identifierForFileTypesAtURLs(fileURLs);
    std::lock_guard lock(m_mutex);
    // The cache owns the list and a later insert may delete it, so it is copied while the lock is
    // held. The lookup also marks the entry as recently used, so even this const method changes
    // the cache.
    const QList<QUrl>* urls = m_validApplicationURLsCache.object(key);
    return urls ? std::optional(*urls) : std::nullopt;
}

void VLApplicationURLCache::setValidApplicationURLs(const QList<QUrl>& applicationURLs,
                                                    const QList<QUrl>& fileURLs)
{
    const QString key = VLWorkspace::identifierForFileTypesAtURLs(fileURLs);
    std::lock_guard lock(m_mutex);
    // The cache takes ownership and replaces an entry under the same key. At the default cost of
    // 1, an eleventh key pushes out the one unused longest.
    m_validApplicationURLsCache.insert(key, new QList<QUrl>(applicationURLs));
}

void VLApplicationURLCache::removeValidApplicationURLsForFileURLs(const QList<QUrl>& fileURLs)
{
    const QString key = VLWorkspace::identifierForFileTypesAtURLs(fileURLs);
    std::lock_guard lock(m_mutex);
    m_validApplicationURLsCache.remove(key);
}

std::optional<QUrl>
VLApplicationURLCache::defaultApplicationURLsForFileURLs(const QList<QUrl>& fileURLs) const
{
    const QString key = VLWorkspace::identifierForFileTypesAtURLs(fileURLs);
    std::lock_guard lock(m_mutex);
    const QUrl* url = m_defaultApplicationURLCache.object(key);
    return url ? std::optional(*url) : std::nullopt;
}

void VLApplicationURLCache::setDefaultApplicationURL(const QUrl& applicationURL, const QList<QUrl>& fileURLs)
{
    const QString key = VLWorkspace::identifierForFileTypesAtURLs(fileURLs);
    std::lock_guard lock(m_mutex);
    m_defaultApplicationURLCache.insert(key, new QUrl(applicationURL));
}

void VLApplicationURLCache::removeDefaultApplicationURLForFileURLs(const QList<QUrl>& fileURLs)
{
    const QString key = VLWorkspace::identifierForFileTypesAtURLs(fileURLs);
    std::lock_guard lock(m_mutex);
    m_defaultApplicationURLCache.remove(key);
}
