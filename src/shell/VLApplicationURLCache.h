#pragma once

#include <QCache>
#include <QList>
#include <QUrl>
#include <mutex>
#include <optional>

// Remembers, per combination of file types, the default application and the applications that
// open all such files, so that an "Open With" menu can show them at once. Entries live in memory
// only, at most ten of each kind; a miss is always acceptable.
class VLApplicationURLCache {
public:
    static VLApplicationURLCache& sharedCache();

    std::optional<QList<QUrl>> validApplicationURLsForFileURLs(const QList<QUrl>& fileURLs) const;
    void setValidApplicationURLs(const QList<QUrl>& applicationURLs, const QList<QUrl>& fileURLs);
    void removeValidApplicationURLsForFileURLs(const QList<QUrl>& fileURLs);

    std::optional<QUrl> defaultApplicationURLsForFileURLs(const QList<QUrl>& fileURLs) const;
    void setDefaultApplicationURL(const QUrl& applicationURL, const QList<QUrl>& fileURLs);
    void removeDefaultApplicationURLForFileURLs(const QList<QUrl>& fileURLs);

private:
    VLApplicationURLCache();
    mutable std::mutex m_mutex;
    QCache<QString, QList<QUrl>> m_validApplicationURLsCache;
    QCache<QString, QUrl> m_defaultApplicationURLCache;
};
