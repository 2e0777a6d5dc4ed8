#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivStashCommands.h"

#include <optional>

enum VLGitApplyStashOptions : unsigned {
    VLGitApplyStashOptionRestoreIndex = 1,
    // Drop the stash once it applied (a pop).
    VLGitApplyStashOptionDeleteStash = 2,
    // With its index, the changes staged now set aside around the apply and staged again.
    VLGitApplyStashOptionKeepStagedChanges = 4,
    // With KeepStagedChanges, for a stash saved keeping its index: what it kept staged is its own.
    VLGitApplyStashOptionSavedKeepingIndex = 8,
    // With RestoreIndex: a stash whose index git cannot restore (it stages a change of a file that
    // is gone) comes back into the files alone, such a file as a conflict.
    VLGitApplyStashOptionFilesWhereIndexIsRefused = 16,
};

// Applies the stash with that commit hash wherever it is in the list now; one no longer in the
// list fails with VLGitUnknownRevisionError. A conflicting apply fails with
// VLGitMergeConflictError and keeps the stash.
class VLGitApplyStashOperation : public VLGitRepositoryOperation {
public:
    VLGitApplyStashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QString commitHash,
                             unsigned options);

    // What the apply changed, also when it stopped at conflicts.
    const std::optional<ZODivStashApplyRecord>& appliedRecord() const { return m_appliedRecord; }

protected:
    void execute() override;

private:
    std::optional<ZODivStashApplyRecord> m_appliedRecord;
    const QString m_commitHash;
    const unsigned m_options;
};
