#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitFlowOperation.h"

// Starts a feature, release or hotfix: `flow-velto <kind> start <name> [<starting point>]`, which
// creates the branch and checks it out. The options define no bit yet.
class VLGitFlowCreateBranchOperation : public VLGitFlowOperation {
public:
    VLGitFlowCreateBranchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   VLGitFlowBranchKind kind, QString name, QString startingPoint,
                                   quint64 options);

protected:
    void execute() override;

private:
    const VLGitFlowBranchKind m_kind;
    const QString m_name;
    const QString m_startingPoint;
    const quint64 m_options;
};
