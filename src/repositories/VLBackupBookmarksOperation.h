#pragma once

#include "VLBookmarkOperation.h"

#include <QUrl>

// Writes the bookmark tree to the backup file, replacing the previous file only once complete.
class VLBackupBookmarksOperation : public VLBookmarkOperation {
public:
    VLBackupBookmarksOperation(std::shared_ptr<ManagedObjectContext> context, QUrl backupFileURL);

protected:
    void executeBookmarkOperation() override;

private:
    QUrl m_backupFileURL;
};
