/*
 * Checks before a move that an entry was given and is still on disk; the destination is not looked
 * at.
 */
#pragma once

#include "VLGitActionValidator.h"
#include "VLGitWorkingTreeEntry.h"

#include <optional>

// Any entry but a deleted one can move, wherever to.
class VLGitMoveEntryActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    const std::optional<VLGitWorkingTreeEntry>& entry() const { return m_entry; }
    void setEntry(const std::optional<VLGitWorkingTreeEntry>& entry) { m_entry = entry; }

    bool validateBefore(ErrorPtr* error) override;

private:
    // Empty until set, which validation reports as an error.
    std::optional<VLGitWorkingTreeEntry> m_entry;
};
