/*
 * Accepts an entry by the same test as VLGitDeleteEntriesAction, deletable and no submodule;
 * change both together to keep them agreeing.
 */
#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

class VLGitDeleteEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override
    {
        return entry.canBeDeleted() && !entry.isSubmodule();
    }
};
