#pragma once

#include "VLGitCherryPickMergeProcessInfo.h"

// The record of a revert, with a cherry-pick's fields: the commits in the order reverted.
class VLGitRevertMergeProcessInfo : public VLGitCherryPickMergeProcessInfo {
public:
    VLGitRevertMergeProcessInfo() { setOriginalMethodType(VLGitMergeMethodType::Revert); }
    std::shared_ptr<VLGitMergeProcessInfo> copy() const override;
};
