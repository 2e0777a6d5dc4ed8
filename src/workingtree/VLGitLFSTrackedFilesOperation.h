#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivLFSManager.h"

#include <QList>

// Lists the files of HEAD that Git LFS stores, with their objects' state; a read of the repository
// group.
class VLGitLFSTrackedFilesOperation : public VLGitRepositoryOperation {
public:
    VLGitLFSTrackedFilesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository);

    // Once finished without error.
    const QList<ZODivLFSTrackedFile>& trackedFiles() const { return m_trackedFiles; }

protected:
    void execute() override;

private:
    QList<ZODivLFSTrackedFile> m_trackedFiles;
};
