#pragma once

#include "VLGitBranchInfo.h"
#include "VLGitBranchUpstreamEntries.h"
#include "VLGitRepositoryOperation.h"

#include <QList>

// Re-creates deleted branches at their commits, then sets the upstream each had: its settings as
// the deletion read them where given, which also brings back an upstream whose ref is gone. A
// branch of the same name that exists meanwhile is left as it is, upstream included; every branch
// that could not be re-created or tracked is still tried past, and the first failure ends the
// operation.
class VLGitRestoreBranchesOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreBranchesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository,
                                  QList<VLGitBranchInfo> branchInfos,
                                  VLGitBranchUpstreamEntries upstreamEntries = {});

    // The names of the branches that came back.
    const QStringList& restoredRefNames() const { return m_restoredRefNames; }

protected:
    void execute() override;

private:
    const QList<VLGitBranchInfo> m_branchInfos;
    const VLGitBranchUpstreamEntries m_upstreamEntries;
    QStringList m_restoredRefNames;
};
