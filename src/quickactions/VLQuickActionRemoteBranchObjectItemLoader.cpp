/*
 * Supplies remote branches to the record loader, which matches, scores and titles each by its ref
 * name.
 */
#include "VLQuickActionRemoteBranchObjectItemLoader.h"

#include "VLGitRemote.h"
#include "VLQuickActionNames.h"

VLQuickActionRemoteBranchObjectItemLoader::VLQuickActionRemoteBranchObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::RemoteBranch)
{
}

const char* VLQuickActionRemoteBranchObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameRemoteBranch;
}

QList<std::shared_ptr<VLGitRemoteBranch>> VLQuickActionRemoteBranchObjectItemLoader::records() const
{
    // A scope item that represents something other than a remote falls through to the whole
    // repository, whose pointer the base class has tested before it calls this.
    if (item())
        if (const auto* remote = item()->representedObjectAs<std::shared_ptr<VLGitRemote>>())
            return (*remote)->allRemoteBranchesSortedByRelevance();
    return repository()->allRemoteBranchesSortedByRelevance();
}

QString
VLQuickActionRemoteBranchObjectItemLoader::text(const std::shared_ptr<VLGitRemoteBranch>& record) const
{
    return record->refName();
}
