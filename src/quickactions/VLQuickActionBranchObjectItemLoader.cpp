#include "VLQuickActionBranchObjectItemLoader.h"

#include "VLQuickActionNames.h"

VLQuickActionBranchObjectItemLoader::VLQuickActionBranchObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::Branch)
{
}

const char* VLQuickActionBranchObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameBranch;
}

QList<std::shared_ptr<VLGitBranch>> VLQuickActionBranchObjectItemLoader::records() const
{
    return repository()->allBranchesSortedByRelevance();
}

QString VLQuickActionBranchObjectItemLoader::text(const std::shared_ptr<VLGitBranch>& record) const
{
    return record->refName();
}
