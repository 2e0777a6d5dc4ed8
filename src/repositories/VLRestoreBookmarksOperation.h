#pragma once

#include "VLImportBookmarksOperation.h"

#include <QUrl>

// Inserts the tree of a backup file at the top of the root; bookmarked repositories are skipped.
class VLRestoreBookmarksOperation : public VLImportBookmarksOperation {
public:
    VLRestoreBookmarksOperation(std::shared_ptr<ManagedObjectContext> context, QUrl backupFileURL);

    QUrl backupFileURL() const { return m_backupFileURL; }

protected:
    void executeBookmarkOperation() override;

private:
    QUrl m_backupFileURL;
};
