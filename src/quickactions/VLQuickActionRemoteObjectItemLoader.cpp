/*
 * Supplies the repository's remotes to the record loader, with the name as both matched text and
 * title.
 */
#include "VLQuickActionRemoteObjectItemLoader.h"

#include "VLQuickActionNames.h"

VLQuickActionRemoteObjectItemLoader::VLQuickActionRemoteObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::Remote)
{
}

const char* VLQuickActionRemoteObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameRemote;
}

QList<std::shared_ptr<VLGitRemote>> VLQuickActionRemoteObjectItemLoader::records() const
{
    // Needs no null test: the base class calls this only once repository() is set.
    return repository()->allRemotesSortedByRelevance();
}

QString VLQuickActionRemoteObjectItemLoader::text(const std::shared_ptr<VLGitRemote>& record) const
{
    return record->name();
}
