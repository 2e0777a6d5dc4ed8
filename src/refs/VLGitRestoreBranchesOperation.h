#pragma once

#include "VLGitBranchInfo.h"
#include "VLGitBranchSettings.h"
#include "VLGitRepositoryOperation.h"

#include <QList>

// Re-creates deleted branches at their commits, then writes back the settings each had as the
// deletion read them where given (which also brings back an upstream whose ref is gone), else
// sets the upstream of its snapshot. A branch of the same name that exists meanwhile is left as it
// is, settings included; every branch that could not be re-created or tracked is still tried past,
// and the first failure ends the operation.
class VLGitRestoreBranchesOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreBranchesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository,
                                  QList<VLGitBranchInfo> branchInfos,
                                  VLGitBranchSettings branchSettings = {});

    // The names of the branches that came back.
    const QStringList& restoredRefNames() const { return m_restoredRefNames; }

protected:
    void execute() override;

private:
    const QList<VLGitBranchInfo> m_branchInfos;
    const VLGitBranchSettings m_branchSettings;
    QStringList m_restoredRefNames;
};
