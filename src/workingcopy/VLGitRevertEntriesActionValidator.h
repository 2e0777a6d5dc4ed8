/*
 * Tests entries with the same canBeReverted() as VLGitRevertEntriesAction, so that validator and
 * action agree on what qualifies.
 */
#pragma once

#include "VLGitWorkingTreeEntriesActionValidator.h"

class VLGitRevertEntriesActionValidator : public VLGitWorkingTreeEntriesActionValidator {
public:
    using VLGitWorkingTreeEntriesActionValidator::VLGitWorkingTreeEntriesActionValidator;

protected:
    bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const override { return entry.canBeReverted(); }
};
