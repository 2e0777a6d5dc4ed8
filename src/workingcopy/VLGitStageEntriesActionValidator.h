/*
 * Shares the canBeStaged() test with VLGitStageEntriesAction; a change to one acceptsEntry() needs
 * the same in the other.
 */
#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

class VLGitStageEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeStaged(); }
};
