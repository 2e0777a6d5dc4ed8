#pragma once

#include "VLGitMergeConflictInfo.h"
#include "VLGitRepositoryOperation.h"

#include <mutex>

// Reads both sides of an unmerged file from its index stages; a read of the working-tree group.
class VLGitLoadMergeConflictInfoOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadMergeConflictInfoOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository,
                                        QByteArray filePath, bool swapsSides);

    // After success.
    VLGitMergeConflictInfo loadedInfo() const;

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QByteArray m_filePath;
    const bool m_swapsSides;
    mutable std::mutex m_mutex;
    VLGitMergeConflictInfo m_info;
};
