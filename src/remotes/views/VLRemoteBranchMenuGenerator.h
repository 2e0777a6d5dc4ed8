#pragma once

#include "VLResponderMenuGenerator.h"

#include <memory>

class VLGitRemoteBranch;

// The menu of one remote branch: pull (quick pull while Option is held), track, new branch, new
// pull request, rename and delete on the remote, export, compare and copying its name. Nothing
// without a branch.
class VLRemoteBranchMenuGenerator : public VLResponderMenuGenerator {
    Q_OBJECT
public:
    using VLResponderMenuGenerator::VLResponderMenuGenerator;

    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch() const { return m_remoteBranch; }
    void setRemoteBranch(std::shared_ptr<VLGitRemoteBranch> remoteBranch)
    {
        m_remoteBranch = std::move(remoteBranch);
    }

protected:
    void makeMenuItems() override;

private:
    std::shared_ptr<VLGitRemoteBranch> m_remoteBranch;
};
