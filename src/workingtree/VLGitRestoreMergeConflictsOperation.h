#pragma once

#include "VLGitMergeConflictsOperation.h"

// Puts one version of unmerged files into the working tree, the conflict staying in the index:
// 1 my version, 2 their version, 3 the common ancestor's, 4 the conflict with its markers. A file
// without that version fails the whole operation before anything is written.
class VLGitRestoreMergeConflictsOperation : public VLGitMergeConflictsOperation {
public:
    using VLGitMergeConflictsOperation::VLGitMergeConflictsOperation;

    QString title() const override;

    // Git's stage of the version a mode of 1 to 3 restores; 0 for any other mode.
    static unsigned stageOfVersion(qint64 mode, bool swapsSides);
    // Whether every unmerged entry has the version a mode of 1 to 3 restores: a side that deleted
    // the file has none, and a file added on either side has no ancestor.
    static bool hasVersion(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode, bool swapsSides);

protected:
    void execute() override;
};
