#pragma once

#include "Error.h"
#include "VLBackupInfo.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class OperationQueue;

// Copies of files and folders taken before risky work, one folder per backup, one sub-folder per
// item, kept in "Backups" of the user's data folder, which only the user may enter (0700): a shared
// temporary folder would let others read or plant copies. Usable from any thread.
class VLBackupManager {
public:
    using CompletionHandler =
        std::function<void(const std::optional<VLBackupInfo>& info, const ErrorPtr& error)>;

    static VLBackupManager& sharedManager();

    // The data folder's "Backups" unless set.
    QString backupLocation() const;
    void setBackupLocation(const QString& path) { m_backupLocation = path; }

    // The first item that cannot be copied fails the whole backup, whose folder is then removed.
    std::optional<VLBackupInfo> backupItemsAtURLs(const QList<QUrl>& fileURLs, ErrorPtr* error) const;
    // The same on the backup queue; the handler runs there, off the main thread.
    void backupItemsAtURLs(const QList<QUrl>& fileURLs, CompletionHandler completionHandler) const;
    // Copies every item back over what is there; with removeTargetFiles an item's place is emptied
    // first, otherwise files the backup does not hold stay. After a complete restore the backup is
    // removed; after a failed one it is kept.
    bool restoreItemsWithBackupInfo(const VLBackupInfo& info, bool removeTargetFiles, ErrorPtr* error) const;
    bool restoreItemsWithBackupInfo(const VLBackupInfo& info, ErrorPtr* error) const;
    // The backup's folder goes; one outside the backup location is left alone.
    void removeBackup(const VLBackupInfo& info) const;
    // A backup whose restore failed is set aside as "Unrestored-<name>" in the backup location,
    // which nothing removes: the copy is then the user's only one. Answers its new folder.
    QString setAsideUnrestoredBackup(const VLBackupInfo& info) const;
    // What an earlier run left: its undo steps, which alone used the backups, went with it. Backups
    // set aside stay.
    void removeAllBackups() const;

private:
    VLBackupManager();
    QString m_backupLocation;
    std::unique_ptr<OperationQueue> m_queue;
};
