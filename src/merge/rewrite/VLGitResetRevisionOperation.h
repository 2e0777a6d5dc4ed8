#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <optional>

// Moves HEAD to a revision in one of the reset modes: 1 discards every local change, 2 keeps them
// (the branch moves, the index and files stay), 4 makes the index and files the revision's. Before a
// mode that drops local changes it snapshots the index, every changed tracked file (executables
// and symbolic links too) and the merge, cherry-pick or revert in progress; a snapshot that fails stops it
// with nothing changed. Given the commit HEAD must be at (a redo), it refuses with VLGitHeadMovedError when
// HEAD is elsewhere.
class VLGitResetRevisionOperation : public VLGitRepositoryOperation {
public:
    VLGitResetRevisionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                qint64 mode, std::optional<QString> expectedHeadCommitHash);

    // Once it succeeded: HEAD before and after, and the snapshot taken (none for mode 2).
    const QString& originalHeadCommitHash() const { return m_originalHeadCommitHash; }
    const QString& headCommitHash() const { return m_headCommitHash; }
    const std::optional<ZODivWorkingTreeSnapshot>& snapshot() const { return m_snapshot; }

protected:
    void execute() override;

private:
    const QString m_revision;
    const qint64 m_mode;
    const std::optional<QString> m_expectedHeadCommitHash;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
    std::optional<ZODivWorkingTreeSnapshot> m_snapshot;
};
