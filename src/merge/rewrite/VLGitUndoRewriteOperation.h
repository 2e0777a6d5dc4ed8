#pragma once

#include "VLGitRepositoryOperation.h"

// Takes a rewrite back: a rewrite still in progress is aborted; a finished one is undone only while
// HEAD is the commit it made (VLGitHeadMovedError otherwise), by `reset --keep` to the commit
// before it, which keeps the local changes made since and refuses to lose any. An amend is undone
// by a soft reset instead: its commit's tree is HEAD's before it plus what was staged, so the index
// keeps those changes staged as they were.
class VLGitUndoRewriteOperation : public VLGitRepositoryOperation {
public:
    VLGitUndoRewriteOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                              const std::shared_ptr<VLGitRepository>& repository,
                              QString originalHeadCommitHash, QString headCommitHash, bool restagesChanges);

protected:
    void execute() override;

private:
    const QString m_originalHeadCommitHash;
    const QString m_headCommitHash;
    const bool m_restagesChanges;
};
