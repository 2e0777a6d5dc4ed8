#pragma once

#include "VLGitSubmoduleAction.h"

class VLGitSubmodule;

// Copies the submodule's .gitmodules URL into the local configuration and its origin.
class VLGitSynchronizeSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitSynchronizeSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                    std::shared_ptr<VLGitSubmodule> submodule);

protected:
    void main() override;

private:
    const std::shared_ptr<VLGitSubmodule> m_submodule;
};
