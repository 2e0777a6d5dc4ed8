#pragma once

#include "VLGitBranchInfo.h"
#include "VLGitRepositoryOperation.h"

#include <QList>

// Re-creates deleted branches at their commits, then sets the upstream each had. A branch of the
// same name that exists meanwhile is left as it is, upstream included; every branch that could not
// be re-created or tracked is still tried past, and the first failure ends the operation.
class VLGitRestoreBranchesOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreBranchesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository,
                                  QList<VLGitBranchInfo> branchInfos);

    // The names of the branches that came back.
    const QStringList& restoredRefNames() const { return m_restoredRefNames; }

protected:
    void execute() override;

private:
    const QList<VLGitBranchInfo> m_branchInfos;
    QStringList m_restoredRefNames;
};
