#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Puts resolved entries back into the conflict they had when their status was loaded: the index
// gets the conflict's stages again, as git kept them when the conflict was resolved, and each file
// what the conflict had left in it. Entries that were not unmerged are skipped; a path whose
// stages git did not keep fails the operation before anything changes.
class VLGitRecreateUnmergedEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    using VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation;

    QString title() const override;

protected:
    void execute() override;
};
