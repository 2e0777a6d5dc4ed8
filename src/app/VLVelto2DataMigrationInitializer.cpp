/*
 * Takes over compare tools and bookmarks from the earlier data folder, at most one instance at a
 * time. Control passes from a cheap marker check to the lock, a second marker check, the compare
 * tools, the bookmarks and finally the marker itself. The two steps differ in weight: a failed
 * folder copy stops the run before the marker is written, so the next start tries again, while a
 * bookmarks failure is only logged and the marker still follows.
 */
#include "VLVelto2DataMigrationInitializer.h"

#include "FileLock.h"
#include "KDEnvironment.h"
#include "VLAppErrors.h"
#include "VLBookmarkContextManager.h"
#include "VLBookmarksInitializer.h"
#include "VLLog.h"
#include "VLVelto2BookmarksMigrator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>

namespace {

ErrorPtr migrationError(const QString& path, const QString& reason)
{
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                         {{QString::fromLatin1(ErrorFilePathKey), path},
                                          {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// Goes through the byte encoding Qt itself uses for file names, so that std::filesystem and QFile
// mean the same file for names outside ASCII.
std::filesystem::path fileSystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

// Each empty argument selects its default folder; a test can pass both to stay away from the
// user's data. On a typical Linux desktop the first default is ~/.local/share/Velto2.
VLVelto2DataMigrationInitializer::VLVelto2DataMigrationInitializer(QString previousDataDirectory,
                                                                   QString dataDirectory)
    : m_previousDataDirectory(previousDataDirectory.isEmpty() ? QDir(QStandardPaths::writableLocation(
                                                                         QStandardPaths::GenericDataLocation))
                                                                    .filePath(QStringLiteral("Velto2"))
                                                              : std::move(previousDataDirectory))
    , m_dataDirectory(dataDirectory.isEmpty() ? KDApplicationDataDirectory() : std::move(dataDirectory))
{
}

bool VLVelto2DataMigrationInitializer::initialize(ErrorPtr* error)
{
    const QDir dataDirectory(m_dataDirectory);
    const QString migratedMarker = dataDirectory.filePath(QStringLiteral(".migrated"));
    if (QFileInfo::exists(migratedMarker))
        return true;
    // The folder has to exist before the lock file can be created in it. mkpath also succeeds when
    // the folder is already there.
    if (!QDir().mkpath(m_dataDirectory)) {
        setError(error,
                 migrationError(m_dataDirectory, QStringLiteral("The data folder could not be created.")));
        return false;
    }
    FileLock lock(dataDirectory.filePath(QStringLiteral("migration.lock")));
    // Without the lock this counts as success, so the application goes on starting. No marker is
    // written on this path, which leaves the work to the lock's holder or to a later start.
    if (lock.tryLock() != FileLock::Result::Locked)
        return true;
    // Another instance may have finished between the first look and the lock.
    if (QFileInfo::exists(migratedMarker))
        return true;
    if (!migrateCompareTools(error))
        return false;
    migrateBookmarks();
    // Written last, as it ends all further attempts. The file stays empty, because only its
    // existence is checked.
    QFile marker(migratedMarker);
    if (!marker.open(QIODevice::WriteOnly)) {
        setError(error, migrationError(migratedMarker, marker.errorString()));
        return false;
    }
    return true;
}

// A backup that cannot be read stays where it is; the user adds the repositories again.
void VLVelto2DataMigrationInitializer::migrateBookmarks() const
{
    const auto context = VLBookmarkContextManager::defaultManager().backgroundContext();
    if (!context)
        return;
    const VLVelto2BookmarksMigrator migrator(
        context, QUrl::fromLocalFile(
                     QDir(m_previousDataDirectory).filePath(QString::fromLatin1(VLBookmarksBackupFileName))));
    // A migrator that fails without filling in the error leaves no log line, since there is
    // nothing to describe.
    ErrorPtr error;
    if (migrator.needsMigration() && !migrator.migrate(&error) && error)
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral("Taking over the earlier bookmarks failed: %1").arg(error->debugDescription()));
}

bool VLVelto2DataMigrationInitializer::migrateCompareTools(ErrorPtr* error) const
{
    const QString source = QDir(m_previousDataDirectory).filePath(QStringLiteral("CompareTools"));
    const QString destination = QDir(m_dataDirectory).filePath(QStringLiteral("CompareTools"));
    // Nothing to copy, or a folder already in place, is success. This also covers a run that ended
    // after the rename but before the marker: the next one passes straight on to the bookmarks.
    if (!QFileInfo(source).isDir() || QFileInfo::exists(destination))
        return true;
    const QString staging = destination + QStringLiteral(".migrating");
    namespace fs = std::filesystem;
    std::error_code code;
    // Clears what an interrupted run left behind; the copy does not overwrite, so leftover files
    // would make it fail. The copy sets the code anew, so the outcome of this removal is not
    // looked at.
    fs::remove_all(fileSystemPath(staging), code);
    fs::copy(fileSystemPath(source), fileSystemPath(staging),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    // The staging folder lies beside the destination, so the rename stays within one directory and
    // the finished folder appears in a single step.
    if (!code)
        fs::rename(fileSystemPath(staging), fileSystemPath(destination), code);
    if (!code)
        return true;
    // A separate code keeps the cleanup from overwriting the copy or rename error reported below.
    std::error_code ignored;
    fs::remove_all(fileSystemPath(staging), ignored);
    setError(error, migrationError(source, QString::fromStdString(code.message())));
    return false;
}
