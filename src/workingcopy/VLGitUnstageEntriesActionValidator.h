/*
 * Shares the canBeUnstaged() test with VLGitUnstageEntriesAction, so what passes here is also
 * accepted by the action.
 */
#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

class VLGitUnstageEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeUnstaged(); }
};
