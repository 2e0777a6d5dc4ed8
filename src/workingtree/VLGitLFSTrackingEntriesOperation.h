#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivLFSManager.h"

#include <QList>

// Reads the patterns Git LFS tracks in the repository's attributes files, with the file of each; a
// read of the repository group.
class VLGitLFSTrackingEntriesOperation : public VLGitRepositoryOperation {
public:
    VLGitLFSTrackingEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository);

    // Once finished without error.
    const QList<ZODivLFSTrackingEntry>& trackingEntries() const { return m_trackingEntries; }

protected:
    void execute() override;

private:
    QList<ZODivLFSTrackingEntry> m_trackingEntries;
};
