#pragma once

#include "VLGitRepositoryOperation.h"

// Writes back the upstream settings that removing a branch's tracking took away.
class VLGitRestoreBranchTrackingOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreBranchTrackingOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository, QString refName,
                                        QList<std::pair<QString, QString>> entries);

protected:
    void execute() override;

private:
    const QString m_refName;
    const QList<std::pair<QString, QString>> m_entries;
};
