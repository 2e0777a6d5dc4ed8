#pragma once

#include <QUrl>
#include <mutex>

// Where the bookmarks backup file lives; set once at start.
class VLBookmarkConfig {
public:
    static VLBookmarkConfig& defaultConfig();

    QUrl backupFileURL() const;
    void setBackupFileURL(const QUrl& url);

private:
    VLBookmarkConfig() = default;
    mutable std::mutex m_mutex;
    QUrl m_backupFileURL;
};
