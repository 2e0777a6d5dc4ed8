/*
 * Clones a merge record through its base type without slicing it.
 */
#include "VLGitMergeMergeProcessInfo.h"

std::shared_ptr<VLGitMergeProcessInfo> VLGitMergeMergeProcessInfo::copy() const
{
    return std::make_shared<VLGitMergeMergeProcessInfo>(*this);
}
