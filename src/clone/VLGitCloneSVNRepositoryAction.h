#pragma once

#include "VLGitCloneRepositoryAction.h"

// Clones an SVN remote with git-svn, as the Git clone does; the connection is stored for the
// clone's first remote.
class VLGitCloneSVNRepositoryAction : public VLGitCloneRepositoryAction {
public:
    using VLGitCloneRepositoryAction::VLGitCloneRepositoryAction;

protected:
    QString startClone(VLGitCloneManager& cloneManager,
                       std::function<void(const ErrorPtr&)> handler) override;
    std::shared_ptr<VLGitRemote> clonedRemote() const override;
};
