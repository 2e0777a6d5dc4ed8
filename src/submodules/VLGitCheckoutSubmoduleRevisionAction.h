#pragma once

#include "VLGitSubmoduleAction.h"

// Checks out a revision (a local branch by its name, anything else detached) in a submodule's own
// repository; the superproject then sees the submodule as updated.
class VLGitCheckoutSubmoduleRevisionAction : public VLGitSubmoduleAction {
public:
    VLGitCheckoutSubmoduleRevisionAction(const std::shared_ptr<VLGitRepository>& repository,
                                         std::shared_ptr<VLGitRepository> submoduleRepository,
                                         QString revision);

protected:
    void main() override;

private:
    const std::shared_ptr<VLGitRepository> m_submoduleRepository;
    const QString m_revision;
};
