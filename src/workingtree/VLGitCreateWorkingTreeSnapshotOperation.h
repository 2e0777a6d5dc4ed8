#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"
#include "VLGitWorkingTreeSnapshot.h"

#include <QStringList>
#include <mutex>

// Records the index and (mode 0) the entries' files; mode 1 records the index alone.
class VLGitCreateWorkingTreeSnapshotOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitCreateWorkingTreeSnapshotOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                            const std::shared_ptr<VLGitRepository>& repository,
                                            std::optional<QString> revision,
                                            QList<VLGitWorkingTreeEntry> workingTreeEntries);

    int snapshotMode() const { return m_snapshotMode; }
    void setSnapshotMode(int mode) { m_snapshotMode = mode; }
    VLGitWorkingTreeSnapshot snapshot() const;
    // The paths that applying the revisions without committing may write join the entries'.
    void setRevisionsToApply(const QStringList& revisions, unsigned mainline, bool mergesRevision);

    QString title() const override;

protected:
    void execute() override;

private:
    const std::optional<QString> m_revision;
    int m_snapshotMode = 0;
    QStringList m_revisionsToApply;
    unsigned m_mainline = 0;
    bool m_mergesRevision = false;
    mutable std::mutex m_mutex;
    VLGitWorkingTreeSnapshot m_snapshot;
};
