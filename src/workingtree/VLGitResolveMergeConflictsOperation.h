#pragma once

#include "VLGitMergeConflictsOperation.h"

// Resolves unmerged entries: 1 by adding the file as it is, 2 by deleting it, 3 with my version,
// 4 with their version (a side that deleted the file resolves by deleting it).
class VLGitResolveMergeConflictsOperation : public VLGitMergeConflictsOperation {
public:
    using VLGitMergeConflictsOperation::VLGitMergeConflictsOperation;

    QString title() const override;

protected:
    void execute() override;
};
