/*
 * Converts tags from a record or a ZODivTag into a plain value, and back into a ZODivTag.
 */
#include "VLGitTagInfo.h"

#include "VLGitTag.h"
#include "ZODivTag.h"

VLGitTagInfo VLGitTagInfo::tagInfoWithTag(const VLGitTag& tag)
{
    return {tag.refName(), tag.commitHash(), tag.objectHash(), tag.message()};
}

VLGitTagInfo VLGitTagInfo::tagInfoWithGitTag(const ZODivTag& tag)
{
    return {tag.refName, tag.commitHash, tag.objectHash, tag.message};
}

QString VLGitTagInfo::fullRefName() const
{
    // Only the short name is kept, so the prefix is added again: "v1.0" gives "refs/tags/v1.0".
    return QStringLiteral("refs/tags/") + name;
}

ZODivTag VLGitTagInfo::gitTag() const
{
    return {fullRefName(), name, commitHash, objectHash, message};
}
