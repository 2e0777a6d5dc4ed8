#pragma once

#include "VLGitActionValidator.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <optional>

// Enables an entry command for a selection: a valid repository whose working copy is not being
// updated, and at least one entry the command accepts. No entries at all is an error; entries of
// which none qualifies is a plain no.
class VLGitWorkingTreeEntriesActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    const std::optional<QList<VLGitWorkingTreeEntry>>& entries() const { return m_entries; }
    void setEntries(const std::optional<QList<VLGitWorkingTreeEntry>>& entries) { m_entries = entries; }

    bool validateBefore(ErrorPtr* error) override;

protected:
    virtual bool acceptsEntry(const VLGitWorkingTreeEntry& entry) const = 0;

private:
    std::optional<QList<VLGitWorkingTreeEntry>> m_entries;
};
