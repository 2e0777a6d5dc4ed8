#pragma once

#include "VLGitMergeProcessOperation.h"

// Goes on with the rebase, cherry-pick or revert in progress, never skipping a step: a skip
// resets the files (losing what the user left there) and makes the user the author of what it
// commits, while git's continue keeps the author and drops a step the resolution emptied. A merge
// is ended by committing: for it, and with nothing in progress, it does nothing.
class VLGitContinueMergeOperation : public VLGitMergeProcessOperation {
public:
    using VLGitMergeProcessOperation::VLGitMergeProcessOperation;

    QString title() const override;

protected:
    void execute() override;
};
