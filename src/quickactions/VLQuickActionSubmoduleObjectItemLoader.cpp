/*
 * Supplies submodules to the record loader, which matches and titles them by name.
 */
#include "VLQuickActionSubmoduleObjectItemLoader.h"

#include "VLQuickActionNames.h"

VLQuickActionSubmoduleObjectItemLoader::VLQuickActionSubmoduleObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::Submodule)
{
}

const char* VLQuickActionSubmoduleObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameSubmodule;
}

QList<std::shared_ptr<VLGitSubmodule>> VLQuickActionSubmoduleObjectItemLoader::records() const
{
    // This order is the one shown while nothing is typed; afterwards it only decides between equal
    // scores.
    return repository()->allSubmodulesSortedByName();
}

QString VLQuickActionSubmoduleObjectItemLoader::text(const std::shared_ptr<VLGitSubmodule>& record) const
{
    return record->name();
}
