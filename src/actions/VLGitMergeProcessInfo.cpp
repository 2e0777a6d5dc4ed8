/*
 * Copies a record with plain new, since make_shared cannot reach the protected copy constructor.
 */
#include "VLGitMergeProcessInfo.h"

std::shared_ptr<VLGitMergeProcessInfo> VLGitMergeProcessInfo::copy() const
{
    return std::shared_ptr<VLGitMergeProcessInfo>(new VLGitMergeProcessInfo(*this));
}
