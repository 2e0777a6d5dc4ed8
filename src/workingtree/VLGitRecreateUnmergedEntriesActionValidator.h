#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

// Enables putting entries back into their conflict: those resolved during the merge in progress,
// whose stages git kept.
class VLGitRecreateUnmergedEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override;
};
