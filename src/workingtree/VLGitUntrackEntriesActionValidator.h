/*
 * Accepts entries that can be untracked, the same test as the action's own filter makes.
 */
#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

class VLGitUntrackEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeUntracked(); }
};
