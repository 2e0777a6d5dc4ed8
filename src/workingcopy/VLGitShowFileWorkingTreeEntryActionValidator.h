#pragma once

#include "VLGitActionValidator.h"
#include "VLGitWorkingTreeEntry.h"

#include <optional>

// One file: on disk when new (added or untracked), else with a history; not a folder, not a submodule.
class VLGitShowFileWorkingTreeEntryActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry) { m_workingTreeEntry = entry; }

    bool validateBefore(ErrorPtr* error) override;

private:
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
};
