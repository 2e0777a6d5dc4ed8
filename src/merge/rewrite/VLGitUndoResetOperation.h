#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <optional>

// Takes a reset back while HEAD is still the commit it reset to (VLGitHeadMovedError otherwise):
// after a reset that kept the local changes, `reset --soft` back; after one that dropped them,
// `reset --keep` back, then the snapshot of the index and files it took puts them back exactly.
// That one is refused, naming them, while a tracked file was changed since: the snapshot would
// overwrite it. Either way the merge, cherry-pick or revert the reset ended is in progress again.
class VLGitUndoResetOperation : public VLGitRepositoryOperation {
public:
    VLGitUndoResetOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository,
                            QString originalHeadCommitHash, QString headCommitHash,
                            std::optional<ZODivWorkingTreeSnapshot> snapshot);

protected:
    void execute() override;

private:
    const QString m_originalHeadCommitHash;
    const QString m_headCommitHash;
    const std::optional<ZODivWorkingTreeSnapshot> m_snapshot;
};
