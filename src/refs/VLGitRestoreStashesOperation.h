#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitStashInfo.h"

#include <QList>

// Stores the stash commits back on the stash list with their messages, the last first, each at the
// position its ref name says it had ("stash@{3}"), so that the list reads as before they were
// dropped. Every one is tried; the first failure is the error.
class VLGitRestoreStashesOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreStashesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 QList<VLGitStashInfo> stashInfos);

    // Those that are back on the list, once it ended: a failure may have stored some.
    const QList<VLGitStashInfo>& restoredStashInfos() const { return m_restoredStashInfos; }

protected:
    void execute() override;

private:
    const QList<VLGitStashInfo> m_stashInfos;
    QList<VLGitStashInfo> m_restoredStashInfos;
};
