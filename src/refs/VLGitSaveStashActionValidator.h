#pragma once

#include "VLGitActionValidator.h"

// Whether all local changes can be stashed now: a working copy with a first commit, no conflict
// stages, and no merge, cherry-pick or revert in progress, which git's stash would end, keeping only
// its changes. A stash of chosen files leaves that state alone.
class VLGitSaveStashActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;

    // The command in progress that git's stash, and a checkout's auto-stash, would end: "merge",
    // "cherry-pick" or "revert"; empty for none.
    static QString commandEndedByStash(const VLGitRepository& repository);
};
