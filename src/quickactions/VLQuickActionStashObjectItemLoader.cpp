/*
 * Supplies stashes to the record loader, matched and titled by subject; equal scores keep the
 * index order.
 */
#include "VLQuickActionStashObjectItemLoader.h"

#include "VLQuickActionNames.h"

VLQuickActionStashObjectItemLoader::VLQuickActionStashObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::Stash)
{
}

const char* VLQuickActionStashObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameStash;
}

QList<std::shared_ptr<VLGitStash>> VLQuickActionStashObjectItemLoader::records() const
{
    return repository()->allStashesSortedByIndex();
}

QString VLQuickActionStashObjectItemLoader::text(const std::shared_ptr<VLGitStash>& record) const
{
    return record->subject();
}

std::optional<QString>
VLQuickActionStashObjectItemLoader::subTitle(const std::shared_ptr<VLGitStash>& record) const
{
    // Not matched against the typed text, but listedItemForItem compares it along with the title,
    // so it tells apart stashes of one subject made on different branches.
    return record->originBranch();
}
