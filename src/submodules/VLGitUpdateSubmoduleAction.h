#pragma once

#include "VLGitSubmoduleAction.h"
#include "VLGitSubmoduleInfo.h"

// Checks a submodule out at the commit the superproject records (`VLGitUpdateSubmoduleOption...`).
class VLGitUpdateSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitUpdateSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                               VLGitSubmoduleInfo submoduleInfo, quint64 options);

protected:
    void main() override;

private:
    const VLGitSubmoduleInfo m_submoduleInfo;
    const quint64 m_options;
};
