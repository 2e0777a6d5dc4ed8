#pragma once

#include "VLGitSubmoduleAction.h"

class VLGitSubmodule;

// Repairs a submodule whose configuration or checkout is missing.
class VLGitRestoreSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitRestoreSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                std::shared_ptr<VLGitSubmodule> submodule);

protected:
    void main() override;

private:
    const std::shared_ptr<VLGitSubmodule> m_submodule;
};
