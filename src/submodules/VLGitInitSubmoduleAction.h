#pragma once

#include "VLGitSubmoduleAction.h"

class VLGitSubmodule;

// Initialises a submodule: its URL goes into the local configuration.
class VLGitInitSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitInitSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                             std::shared_ptr<VLGitSubmodule> submodule);

protected:
    void main() override;

private:
    const std::shared_ptr<VLGitSubmodule> m_submodule;
};
