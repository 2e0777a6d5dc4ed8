/*
 * Copies items into a fresh folder named by a UUID under the backup location and returns a record
 * pairing each original with its copy; restoring walks that record the other way. The
 * std::filesystem steps report through std::error_code, and the first failure ends a backup or
 * restore. Callers must keep the record, since restore, removal and setting aside find the folder
 * through it, while removeAllBackups goes by folder names alone.
 */
#include "VLBackupManager.h"

#include "Assert.h"
#include "OperationQueue.h"
#include "VLAppErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path fileSystemPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

ErrorPtr backupError(const QString& path, const std::error_code& code)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFilePathKey), path},
         {QString::fromLatin1(ErrorFailureReasonKey), QString::fromStdString(code.message())}});
}

// The location made, or kept, as a real folder only its owner may enter.
bool preparePrivateFolder(const QString& path, std::error_code& code)
{
    const fs::path folder = fileSystemPath(path);
    fs::create_directories(folder, code);
    if (code)
        return false;
    // create_directories accepts an existing link to a folder, so the link itself is looked at
    // here: symlink_status does not follow it.
    if (fs::is_symlink(fs::symlink_status(folder, code)) || !fs::is_directory(folder, code)) {
        code = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    // Replacing the mode also narrows a folder that existed before with wider rights.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, code);
    return !code;
}

} // namespace

VLBackupManager& VLBackupManager::sharedManager()
{
    static VLBackupManager manager;
    return manager;
}

VLBackupManager::VLBackupManager()
    : m_queue(OperationQueue::serialQueue(QStringLiteral("Backup.Queue")))
{
}

QString VLBackupManager::backupLocation() const
{
    if (!m_backupLocation.isEmpty())
        return m_backupLocation;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Backups"));
}

std::optional<VLBackupInfo> VLBackupManager::backupItemsAtURLs(const QList<QUrl>& fileURLs,
                                                               ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(!fileURLs.isEmpty(), "URLs");
    VLBackupInfo info;
    const QString root = backupLocation();
    std::error_code code;
    if (!preparePrivateFolder(root, code)) {
        setError(error, backupError(root, code));
        return std::nullopt;
    }
    const QString location = QDir(root).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    info.location = QUrl::fromLocalFile(location);
    fs::create_directories(fileSystemPath(location), code);
    // If the location could not be made, code is already set and the loop is skipped.
    for (qsizetype index = 0; !code && index < fileURLs.size(); ++index) {
        const QString original = QFileInfo(fileURLs[index].toLocalFile()).absoluteFilePath();
        // A folder per index keeps equal names apart: "/a/x.txt" and "/b/x.txt" become "0/x.txt"
        // and "1/x.txt".
        const QString itemFolder = QDir(location).filePath(QString::number(index));
        const QString copy = QDir(itemFolder).filePath(QFileInfo(original).fileName());
        fs::create_directories(fileSystemPath(itemFolder), code);
        if (!code)
            fs::copy(fileSystemPath(original), fileSystemPath(copy),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
        if (code) {
            setError(error, backupError(original, code));
            break;
        }
        info.items.append({QUrl::fromLocalFile(original), QUrl::fromLocalFile(copy)});
    }
    if (!code)
        return info;
    // An error set for an item names that item and is kept; this one covers a location that could
    // not be created.
    if (error && !*error)
        setError(error, backupError(location, code));
    std::error_code ignored;
    fs::remove_all(fileSystemPath(location), ignored);
    return std::nullopt;
}

void VLBackupManager::backupItemsAtURLs(const QList<QUrl>& fileURLs,
                                        CompletionHandler completionHandler) const
{
    m_queue->performBlock([this, fileURLs, completionHandler = std::move(completionHandler)] {
        // The handler gets both results: no info and an error on failure, the info and a null
        // error otherwise.
        ErrorPtr error;
        const auto info = backupItemsAtURLs(fileURLs, &error);
        completionHandler(info, error);
    });
}

bool VLBackupManager::restoreItemsWithBackupInfo(const VLBackupInfo& info, bool removeTargetFiles,
                                                 ErrorPtr* error) const
{
    // Items go back in the order of the record. When the third of five fails, the first two are
    // already restored and the last two untouched, and the backup is still there for another try.
    for (const VLBackupItem& item : info.items) {
        const fs::path target = fileSystemPath(item.originalFileURL.toLocalFile());
        std::error_code code;
        if (removeTargetFiles)
            fs::remove_all(target, code);
        // git takes the folders a removal left empty with it ("vendor" of "vendor/lib").
        if (!code)
            fs::create_directories(target.parent_path(), code);
        if (!code)
            fs::copy(fileSystemPath(item.backupFileURL.toLocalFile()), target,
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                         fs::copy_options::overwrite_existing,
                     code);
        if (code) {
            setError(error, backupError(item.originalFileURL.toLocalFile(), code));
            return false;
        }
    }
    std::error_code ignored;
    fs::remove_all(fileSystemPath(info.location.toLocalFile()), ignored);
    return true;
}

bool VLBackupManager::restoreItemsWithBackupInfo(const VLBackupInfo& info, ErrorPtr* error) const
{
    return restoreItemsWithBackupInfo(info, false, error);
}

void VLBackupManager::removeBackup(const VLBackupInfo& info) const
{
    const QString location = QFileInfo(info.location.toLocalFile()).absoluteFilePath();
    // Only a direct child of the backup location passes: with "/d/Backups", "/d/Backups/ab" is
    // removed and "/d/Backups/ab/0" is not.
    if (QFileInfo(location).absolutePath() != QFileInfo(backupLocation()).absoluteFilePath())
        return;
    std::error_code ignored;
    fs::remove_all(fileSystemPath(location), ignored);
}

// The record itself is not changed and still names the old folder, so removeBackup finds nothing
// to remove with it after a successful rename. If the rename fails, the old path is returned and
// the folder keeps its name.
QString VLBackupManager::setAsideUnrestoredBackup(const VLBackupInfo& info) const
{
    const QFileInfo location(info.location.toLocalFile());
    const QString setAside = QDir(location.absolutePath()).filePath(QStringLiteral("Unrestored-") + location.fileName());
    return QDir().rename(location.absoluteFilePath(), setAside) ? setAside : location.absoluteFilePath();
}

// Tells only set-aside backups from the rest, so a backup made earlier in this run would go too;
// call it before the first backup.
void VLBackupManager::removeAllBackups() const
{
    const QString root = backupLocation();
    // Going through a linked folder would delete the contents of wherever it points.
    if (QFileInfo(root).isSymLink())
        return;
    const QDir folder(root);
    for (const QString& name : folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
        if (name.startsWith(QLatin1String("Unrestored-")))
            continue;
        std::error_code ignored;
        fs::remove_all(fileSystemPath(folder.filePath(name)), ignored);
    }
}
