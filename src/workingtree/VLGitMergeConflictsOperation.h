#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Base of the operations on the unmerged entries of a merge in progress, with one mode. "Mine" and
// "theirs" are the user's sides: during a rebase git's "ours" is the branch being rebased onto and
// "theirs" the user's own commit, so there the two stages swap.
class VLGitMergeConflictsOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitMergeConflictsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 QList<VLGitWorkingTreeEntry> workingTreeEntries, qint64 mode,
                                 bool swapsSides);

    qint64 mode() const { return m_mode; }
    bool swapsSides() const { return m_swapsSides; }

    // Whether the conflict has a version at git's stage (1 the common ancestor, 2 ours, 3 theirs).
    static bool hasStage(const VLGitWorkingTreeEntry& entry, unsigned stage);

protected:
    // Git's stage of the user's side: 2 or 3.
    unsigned stageOfMyVersion() const { return m_swapsSides ? 3 : 2; }
    unsigned stageOfTheirVersion() const { return m_swapsSides ? 2 : 3; }
    QList<QByteArray> unmergedFilePaths() const;

private:
    const qint64 m_mode;
    const bool m_swapsSides;
};
