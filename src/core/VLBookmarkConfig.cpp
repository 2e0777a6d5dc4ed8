/*
 * Keeps one URL for the whole process behind a mutex, so threads can read it while another
 * replaces it.
 */
#include "VLBookmarkConfig.h"

VLBookmarkConfig& VLBookmarkConfig::defaultConfig()
{
    static VLBookmarkConfig config;
    return config;
}

QUrl VLBookmarkConfig::backupFileURL() const
{
    std::lock_guard lock(m_mutex);
    return m_backupFileURL;
}

void VLBookmarkConfig::setBackupFileURL(const QUrl& url)
{
    std::lock_guard lock(m_mutex);
    m_backupFileURL = url;
}
