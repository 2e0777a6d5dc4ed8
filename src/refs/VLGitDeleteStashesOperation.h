#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitStashInfo.h"

#include <QList>

// Drops the stashes, each found by its commit hash, and stops at the first failure; the stashes
// dropped before it stay dropped and are listed, each with the position it had as it was dropped,
// so that an undo can store them back where they were.
class VLGitDeleteStashesOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteStashesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository,
                                QList<VLGitStashInfo> stashInfos);

    const QList<VLGitStashInfo>& deletedStashInfos() const { return m_deletedStashInfos; }

protected:
    void execute() override;

private:
    const QList<VLGitStashInfo> m_stashInfos;
    QList<VLGitStashInfo> m_deletedStashInfos;
};
