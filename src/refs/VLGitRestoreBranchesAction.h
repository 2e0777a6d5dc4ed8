#pragma once

#include "VLGitAction.h"
#include "VLGitBranchInfo.h"

#include <QList>

// Brings deleted branches back from their snapshots, at their commits and with their upstreams;
// a branch of the same name made meanwhile stays as it is, and the action fails saying so.
class VLGitRestoreBranchesAction : public VLGitAction {
public:
    VLGitRestoreBranchesAction(const std::shared_ptr<VLGitRepository>& repository,
                               QList<VLGitBranchInfo> branchInfos);

    const QList<VLGitBranchInfo>& branchInfos() const { return m_branchInfos; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QList<VLGitBranchInfo> m_branchInfos;
};
