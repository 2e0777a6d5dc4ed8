#pragma once

#include "Error.h"
#include "VLBackupInfo.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class OperationQueue;

// Copies of files and folders taken before risky work, one folder per backup, one sub-folder per
// item, kept under the temporary folder. Usable from any thread.
class VLBackupManager {
public:
    using CompletionHandler =
        std::function<void(const std::optional<VLBackupInfo>& info, const ErrorPtr& error)>;

    static VLBackupManager& sharedManager();

    QString backupLocation() const { return m_backupLocation; }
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

private:
    VLBackupManager();
    QString m_backupLocation;
    std::unique_ptr<OperationQueue> m_queue;
};
