#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitWorkingCopyAction.h"

class VLGitFlowOperation;

// Starts a feature, release or hotfix through the script, which checks the new branch out; local
// changes may be stashed first. The branches and the status are reloaded afterwards.
class VLGitFlowCreateBranchAction : public VLGitWorkingCopyAction {
public:
    VLGitFlowCreateBranchAction(const std::shared_ptr<VLGitRepository>& repository, VLGitFlowBranchKind kind,
                                QString name, QString startingPoint);

protected:
    void main() override;
    void actionWillStart() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;
    bool cancelMainAction() override;

private:
    const VLGitFlowBranchKind m_kind;
    const QString m_name;
    const QString m_startingPoint;
    std::weak_ptr<VLGitFlowOperation> m_operation;
};
