/*
 * Accepts entries that can take the mark and do not have it yet, which is stricter than the
 * action's own filter.
 */
#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

class VLGitSetAssumeUnchangedEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override
    {
        return entry.canBeMarkedAssumeUnchanged() && !entry.isAssumeUnchanged();
    }
};
