#pragma once

#include "VLGitFlowConfigurationInfo.h"
#include "VLGitRepositoryOperation.h"

// Turns git-flow on or changes its configuration: creates the master and develop branches at HEAD
// when they are missing, then writes the git-flow keys ("gitflow.branch.*", "gitflow.prefix.*",
// the version-tag prefix as an empty string when there is none). A failure leaves the repository as
// it was: earlier values are written back and branches created here are deleted again.
class VLGitFlowSetConfigurationOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowSetConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository,
                                       VLGitFlowConfigurationInfo gitFlowConfiguration);

    // Once finished, what the git-flow sections held before (key, value), for an undo to write back.
    QList<std::pair<QString, QString>> entriesBefore() const { return m_entriesBefore; }
    // Once finished, the branches made here (name, commit).
    QList<std::pair<QString, QString>> createdBranches() const { return m_createdBranches; }

protected:
    void execute() override;

private:
    const VLGitFlowConfigurationInfo m_gitFlowConfiguration;
    QList<std::pair<QString, QString>> m_entriesBefore;
    QList<std::pair<QString, QString>> m_createdBranches;
};
