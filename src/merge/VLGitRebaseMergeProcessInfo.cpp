/*
 * Clones a rebase record, optional bases included, through its base type.
 */
#include "VLGitRebaseMergeProcessInfo.h"

std::shared_ptr<VLGitMergeProcessInfo> VLGitRebaseMergeProcessInfo::copy() const
{
    return std::make_shared<VLGitRebaseMergeProcessInfo>(*this);
}
