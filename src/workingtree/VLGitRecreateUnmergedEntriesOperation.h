#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Puts resolved entries back into their conflict: the index gets the conflict's stages again, as
// git kept them when the conflict was resolved, and each file what the conflict had left in it.
// Entries given while unmerged must have kept stages (else the operation fails before anything
// changes); entries given after they were resolved are taken when git kept their conflict, others
// are skipped.
class VLGitRecreateUnmergedEntriesOperation : public VLGitWorkingTreeEntriesOperation {
public:
    using VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation;

    QString title() const override;

protected:
    void execute() override;
};
