#pragma once

#include "VLGitAction.h"
#include "VLGitFlowConfigurationInfo.h"

// Writes a git-flow configuration (creating missing master and develop branches); afterwards the
// repository information and the branches are reloaded, which turns git-flow on for the views.
class VLGitFlowSetConfigurationAction : public VLGitAction {
public:
    VLGitFlowSetConfigurationAction(const std::shared_ptr<VLGitRepository>& repository,
                                    VLGitFlowConfigurationInfo configuration);

    // Once finished, what the git-flow sections held before (key, value), for an undo to write back.
    QList<std::pair<QString, QString>> entriesBefore() const { return m_entriesBefore; }
    // Once finished, the branches it made (name, commit).
    QList<std::pair<QString, QString>> createdBranches() const { return m_createdBranches; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const VLGitFlowConfigurationInfo m_configuration;
    QList<std::pair<QString, QString>> m_entriesBefore;
    QList<std::pair<QString, QString>> m_createdBranches;
};
