#pragma once

#include "VLGitRepositoryOperation.h"

#include <QByteArray>
#include <QList>

// The staged paths that aborting the process in progress would lose for good, for the question
// before an abort nothing can undo. A read of the working-tree group, after the changes enqueued
// before it.
class VLGitLoadStagedPathsLostByAbortOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadStagedPathsLostByAbortOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                             const std::shared_ptr<VLGitRepository>& repository);

    const QList<QByteArray>& filePaths() const { return m_filePaths; }

protected:
    void execute() override;

private:
    QList<QByteArray> m_filePaths;
};
