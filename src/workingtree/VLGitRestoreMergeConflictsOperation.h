#pragma once

#include "VLGitMergeConflictsOperation.h"

// Puts one version of unmerged files into the working tree, the conflict staying in the index:
// 1 my version, 2 their version, 3 the common ancestor's, 4 the conflict with its markers. A file
// without that version fails the whole operation before anything is written.
class VLGitRestoreMergeConflictsOperation : public VLGitMergeConflictsOperation {
public:
    using VLGitMergeConflictsOperation::VLGitMergeConflictsOperation;

    QString title() const override;

protected:
    void execute() override;
};
