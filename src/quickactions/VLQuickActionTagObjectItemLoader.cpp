/*
 * Supplies tags to the record loader, with the ref name as matched text, title and part of the
 * score cache's key.
 */
#include "VLQuickActionTagObjectItemLoader.h"

#include "VLQuickActionNames.h"

VLQuickActionTagObjectItemLoader::VLQuickActionTagObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::Tag)
{
}

const char* VLQuickActionTagObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameTag;
}

QList<std::shared_ptr<VLGitTag>> VLQuickActionTagObjectItemLoader::records() const
{
    // The stable sort by score keeps this name order among equal scores.
    return repository()->allTagsSortedByName();
}

QString VLQuickActionTagObjectItemLoader::text(const std::shared_ptr<VLGitTag>& record) const
{
    return record->refName();
}
