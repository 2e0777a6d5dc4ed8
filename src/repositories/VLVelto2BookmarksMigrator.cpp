/*
 * Restores a backup file through the bookmark manager. Callers ask needsMigration() first, because
 * migrate() does not itself look whether the tree is empty.
 */
#include "VLVelto2BookmarksMigrator.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLBookmarkManager.h"

#include <QFileInfo>

VLVelto2BookmarksMigrator::VLVelto2BookmarksMigrator(std::shared_ptr<ManagedObjectContext> context,
                                                     QUrl backupFileURL)
    : m_context(std::move(context))
    , m_backupFileURL(std::move(backupFileURL))
{
    VL_PARAMETER_ASSERT(m_context, "managedObjectContext");
}

bool VLVelto2BookmarksMigrator::needsMigration() const
{
    if (!m_backupFileURL.isLocalFile() || !QFileInfo(m_backupFileURL.toLocalFile()).isFile())
        return false;
    bool isEmpty = false;
    m_context->performAndWait([&] {
        ErrorPtr error;
        const auto root = VLBookmark::fetchRootBookmarkWithManagedObjectContext(*m_context, &error);
        // A failed fetch counts as not empty, so a store that cannot be read gets no migration; a
        // missing root counts as empty.
        isEmpty = !error && (!root || !root->hasChildren());
    });
    return isEmpty;
}

bool VLVelto2BookmarksMigrator::migrate(ErrorPtr* error) const
{
    // Success is that a value came back, whatever the value is.
    return VLBookmarkManager(m_context).restoreBackupFromURL(m_backupFileURL, error).has_value();
}
