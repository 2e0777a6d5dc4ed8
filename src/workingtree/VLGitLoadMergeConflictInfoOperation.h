#pragma once

#include "VLGitMergeConflictInfo.h"
#include "VLGitMergeStatus.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitWorkingTreeEntry.h"

#include <mutex>

// Reads both sides of unmerged files from their index stages, the commits they come from, and what
// each working file holds now against them; a read of the working-tree group. All entries share
// one read of the index's stages; with contents, one read of the stages' blobs, else each working
// file is read once, piece by piece, hashed as git hashes a blob and scanned for conflict markers,
// and the commits of the sides are left out.
class VLGitLoadMergeConflictInfoOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadMergeConflictInfoOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository,
                                        QList<VLGitWorkingTreeEntry> entries,
                                        std::optional<VLGitMergeStatus> mergeStatus, bool swapsSides,
                                        bool readsContents);

    // After success, in the entries' order.
    QList<VLGitMergeConflictInfo> loadedInfos() const;
    // The first entry's.
    VLGitMergeConflictInfo loadedInfo() const;

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    std::optional<VLGitCommit> commitOfRevision(const std::optional<QString>& revision,
                                                const ZODivRepository& repository) const;

    const QList<VLGitWorkingTreeEntry> m_entries;
    const std::optional<VLGitMergeStatus> m_mergeStatus;
    const bool m_swapsSides;
    const bool m_readsContents;
    mutable std::mutex m_mutex;
    QList<VLGitMergeConflictInfo> m_infos;
};
