/*
 * Derives a rewrite record's general method type and clones the record.
 */
#include "VLGitInteractiveRebaseMergeProcessInfo.h"

VLGitInteractiveRebaseMergeProcessInfo::VLGitInteractiveRebaseMergeProcessInfo(Type type)
    : m_interactiveRebaseType(type)
{
    // Types 1 to 7 become InteractiveRebase, and only RebaseOnto becomes Rebase.
    setOriginalMethodType(type == Type::RebaseOnto ? VLGitMergeMethodType::Rebase
                                                   : VLGitMergeMethodType::InteractiveRebase);
}

std::shared_ptr<VLGitMergeProcessInfo> VLGitInteractiveRebaseMergeProcessInfo::copy() const
{
    return std::make_shared<VLGitInteractiveRebaseMergeProcessInfo>(*this);
}
