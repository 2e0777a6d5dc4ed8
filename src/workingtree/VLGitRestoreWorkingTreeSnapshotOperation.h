#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"
#include "VLGitWorkingTreeSnapshot.h"

// Puts a snapshot's index (through index.lock) and files (each through a temporary file and a
// rename) back. With resetsEntries an index snapshot also puts the entries' files back as that
// index holds them, and a full one the files of paths unmerged before that it does not hold.
class VLGitRestoreWorkingTreeSnapshotOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitRestoreWorkingTreeSnapshotOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                             const std::shared_ptr<VLGitRepository>& repository,
                                             VLGitWorkingTreeSnapshot snapshot);

    bool resetsEntries() const { return m_resetsEntries; }
    void setResetsEntries(bool resetsEntries) { m_resetsEntries = resetsEntries; }

    QString title() const override;

protected:
    void execute() override;

private:
    const VLGitWorkingTreeSnapshot m_snapshot;
    bool m_resetsEntries = false;
};
