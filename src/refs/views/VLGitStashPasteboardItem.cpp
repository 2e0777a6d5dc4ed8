/*
 * Puts a stash on the pasteboard under a single type and reads it back through the base class's
 * lookup for that same type.
 */
#include "VLGitStashPasteboardItem.h"

#include "VLGitStash.h"

VLGitStashPasteboardItem::VLGitStashPasteboardItem(const std::shared_ptr<VLGitStash>& stash)
    : VLManagedObjectPasteboardItem(stash)
{
}

QStringList VLGitStashPasteboardItem::writableTypes() const
{
    return {QString::fromLatin1(VLGitStashPasteboardType)};
}

std::shared_ptr<VLGitStash> VLGitStashPasteboardItem::stashWithPasteboard(const QMimeData& pasteboard)
{
    const auto item =
        managedObjectPasteboardItemForPasteboard(pasteboard, {QString::fromLatin1(VLGitStashPasteboardType)});
    // The cast also gives null for a record of another class.
    return item ? std::dynamic_pointer_cast<VLGitStash>(item->managedObject()) : nullptr;
}
