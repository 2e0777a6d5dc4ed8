#pragma once

#include "VLGitMergeProcessOperation.h"

// Ends the merge, rebase, cherry-pick or revert in progress with HEAD, index and files as before
// it; with nothing in progress it does nothing.
class VLGitAbortMergeOperation : public VLGitMergeProcessOperation {
public:
    using VLGitMergeProcessOperation::VLGitMergeProcessOperation;

    QString title() const override;

protected:
    void execute() override;
};
