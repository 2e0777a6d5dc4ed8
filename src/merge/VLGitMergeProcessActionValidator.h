#pragma once

#include "VLGitActionValidator.h"
#include "VLGitMergeProcessStep.h"

// Merging, rebasing, cherry-picking and reverting need commits and nothing in progress; aborting
// needs a merge, rebase, cherry-pick or revert in progress, continuing one without unmerged files
// left. All need a working copy not being updated.
class VLGitMergeProcessActionValidator : public VLGitActionValidator {
public:
    VLGitMergeProcessActionValidator(const std::shared_ptr<VLGitRepository>& repository,
                                     VLGitMergeProcessStep step);

    bool validateBefore(ErrorPtr* error) override;

private:
    const VLGitMergeProcessStep m_step;
};
