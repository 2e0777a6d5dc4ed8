/*
 * Clones a cherry-pick record, keeping its derived type behind the base pointer.
 */
#include "VLGitCherryPickMergeProcessInfo.h"

std::shared_ptr<VLGitMergeProcessInfo> VLGitCherryPickMergeProcessInfo::copy() const
{
    return std::make_shared<VLGitCherryPickMergeProcessInfo>(*this);
}
