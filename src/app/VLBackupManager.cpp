/*
 * Copies files and folders into a uniquely named backup folder and can later copy them back to
 * where they came from. A backup yields an info value that pairs each original with its copy, and
 * a restore needs nothing else. File work reports through error codes that are turned into
 * application errors. The asynchronous form runs the synchronous one on a serial queue, so queued
 * backups follow one another, while direct calls work on the caller's thread.
 */
#include "VLBackupManager.h"

#include "Assert.h"
#include "OperationQueue.h"
#include "VLAppErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path fileSystemPath(const QString& path)
{
    // Goes through Qt's own file name encoding, so that both libraries mean the same file when a
    // name has non-ASCII characters.
    return fs::path(QFile::encodeName(path).toStdString());
}

ErrorPtr backupError(const QString& path, const std::error_code& code)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFilePathKey), path},
         {QString::fromLatin1(ErrorFailureReasonKey), QString::fromStdString(code.message())}});
}

} // namespace

VLBackupManager& VLBackupManager::sharedManager()
{
    static VLBackupManager manager;
    return manager;
}

VLBackupManager::VLBackupManager()
    : m_backupLocation(QDir(QDir::tempPath()).filePath(QStringLiteral("Velto-Backups")))
    , m_queue(OperationQueue::serialQueue(QStringLiteral("Backup.Queue")))
{
}

std::optional<VLBackupInfo> VLBackupManager::backupItemsAtURLs(const QList<QUrl>& fileURLs,
                                                               ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(!fileURLs.isEmpty(), "URLs");
    VLBackupInfo info;
    const QString location =
        QDir(m_backupLocation).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    info.location = QUrl::fromLocalFile(location);
    std::error_code code;
    // A failure here leaves code set, so the loop below does not start and the check after it
    // reports the backup folder itself.
    fs::create_directories(fileSystemPath(location), code);
    for (qsizetype index = 0; !code && index < fileURLs.size(); ++index) {
        // Made absolute now, so that a restore finds the same place even if the working directory
        // has changed since.
        const QString original = QFileInfo(fileURLs[index].toLocalFile()).absoluteFilePath();
        // The numbered sub-folder keeps equal names apart: /a/notes.txt and /b/notes.txt become
        // 0/notes.txt and 1/notes.txt.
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
    // An error already set by the loop names the item that failed and is kept.
    if (error && !*error)
        setError(error, backupError(location, code));
    // A separate code, since a failed clean-up must not change the outcome.
    std::error_code ignored;
    fs::remove_all(fileSystemPath(location), ignored);
    return std::nullopt;
}

void VLBackupManager::backupItemsAtURLs(const QList<QUrl>& fileURLs,
                                        CompletionHandler completionHandler) const
{
    m_queue->performBlock([this, fileURLs, completionHandler = std::move(completionHandler)] {
        ErrorPtr error;
        const auto info = backupItemsAtURLs(fileURLs, &error);
        completionHandler(info, error);
    });
}

bool VLBackupManager::restoreItemsWithBackupInfo(const VLBackupInfo& info, bool removeTargetFiles,
                                                 ErrorPtr* error) const
{
    // Items are restored in order and the first failure ends the work: if the second of three
    // fails, the first stays restored and the third is untouched.
    for (const VLBackupItem& item : info.items) {
        const fs::path target = fileSystemPath(item.originalFileURL.toLocalFile());
        std::error_code code;
        // A target that no longer exists is no error for remove_all, so deleted items can be
        // restored as well.
        if (removeTargetFiles)
            fs::remove_all(target, code);
        // Folders are merged: if c.txt was added after the backup, it survives the copy unless the
        // target was removed first. The folder that holds the target must exist, as the copy does
        // not create it.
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
    // The items are back by now, so a backup folder that cannot be deleted does not make the
    // restore fail.
    std::error_code ignored;
    fs::remove_all(fileSystemPath(info.location.toLocalFile()), ignored);
    return true;
}

bool VLBackupManager::restoreItemsWithBackupInfo(const VLBackupInfo& info, ErrorPtr* error) const
{
    return restoreItemsWithBackupInfo(info, false, error);
}
