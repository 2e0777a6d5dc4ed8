#pragma once

#include "VLGitSubmoduleAction.h"

class VLGitSubmodule;

// Fetches the default remote (origin, else the first) of a submodule's own repository, after
// reading that repository's remotes again; a submodule without a checkout or without remote fails
// with an error saying so.
class VLGitFetchSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitFetchSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                              std::shared_ptr<VLGitSubmodule> submodule, quint64 options);

protected:
    void main() override;

private:
    void actionDidReloadSubmoduleRemotes();

    const std::shared_ptr<VLGitSubmodule> m_submodule;
    // `VLGitFetchOption...` bits.
    const quint64 m_options;
};
