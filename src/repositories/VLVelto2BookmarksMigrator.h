#pragma once

#include "Error.h"

#include <QUrl>
#include <memory>

class ManagedObjectContext;

// Takes the previous generation's bookmark backup over into an empty tree.
class VLVelto2BookmarksMigrator {
public:
    VLVelto2BookmarksMigrator(std::shared_ptr<ManagedObjectContext> context, QUrl backupFileURL);

    // The tree is empty and the previous backup is a file.
    bool needsMigration() const;
    bool migrate(ErrorPtr* error) const;

private:
    std::shared_ptr<ManagedObjectContext> m_context;
    QUrl m_backupFileURL;
};
