/*
 * Prepares the bookmarks at start-up: it sets the backup location, restores the backup when the
 * store needs it, then makes sure there is a root. The location comes first because the restore
 * reads it back from VLBookmarkConfig. A failed restore does not stop the start: initialize still
 * returns true and hands the failure over through its error.
 */
#include "VLBookmarksInitializer.h"

#include "KDEnvironment.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkContextManager.h"
#include "VLBookmarkManager.h"
#include "VLLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

VLBookmarksInitializer::VLBookmarksInitializer(std::function<bool()> needsRestoreBackup,
                                               QString dataDirectory)
    : m_needsRestoreBackup(std::move(needsRestoreBackup))
    , m_dataDirectory(std::move(dataDirectory))
{
}

bool VLBookmarksInitializer::initialize(ErrorPtr* error)
{
    configureBackupFileURL();
    // Without an open store there is nothing to restore into; the backup stays for the next start.
    if (!VLBookmarkContextManager::defaultManager().backgroundContext())
        return true;
    if (m_needsRestoreBackup && m_needsRestoreBackup())
        restoreBackup();
    // Runs after a failed restore too. Its own error is dropped, so the one reported below is the
    // restore's.
    VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(nullptr);
    setError(error, m_restoreError);
    return true;
}

void VLBookmarksInitializer::configureBackupFileURL()
{
    // The earlier file is copied, not moved, and only while no current one exists, so it never
    // replaces a newer backup.
    const QDir folder(m_dataDirectory.isEmpty() ? KDApplicationDataDirectory() : m_dataDirectory);
    const auto path = folder.filePath(QString::fromLatin1(VLBookmarksBackupFileName));
    const auto earlierPath = folder.filePath(QString::fromLatin1(VLBookmarksEarlierBackupFileName));
    // A failed copy leaves no backup to restore, which the restore then reports.
    if (!QFile::exists(path) && QFile::exists(earlierPath))
        QFile::copy(earlierPath, path);
    VLBookmarkConfig::defaultConfig().setBackupFileURL(QUrl::fromLocalFile(path));
}

void VLBookmarksInitializer::restoreBackup()
{
    const auto path = VLBookmarkConfig::defaultConfig().backupFileURL().toLocalFile();
    ErrorPtr error;
    const auto restored = VLBookmarkManager::defaultManager().restoreBackup(&error);
    if (restored) {
        m_restoredBookmarkCount = restored->size();
        return;
    }
    // Kept for restoreError and for initialize to report; the restored count stays unset, which
    // tells a failure from a restore of zero bookmarks.
    m_restoreError = error;
    if (error)
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("Restoring bookmarks failed: %1").arg(error->debugDescription()));
    if (!QFile::exists(path))
        return;
    const auto asidePath =
        QFileInfo(path).dir().filePath(QString::fromLatin1(VLBookmarksUnrestoredBackupFileName));
    // QFile::rename does not overwrite, so a file set aside earlier has to go first. The new path
    // is recorded only when the move succeeded.
    QFile::remove(asidePath);
    if (QFile::rename(path, asidePath))
        m_setAsideBackupPath = asidePath;
}
