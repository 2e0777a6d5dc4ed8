/*
 * Copies as the derived type, so a copy made through the base pointer is not sliced.
 */
#include "VLGitRevertMergeProcessInfo.h"

std::shared_ptr<VLGitMergeProcessInfo> VLGitRevertMergeProcessInfo::copy() const
{
    return std::make_shared<VLGitRevertMergeProcessInfo>(*this);
}
