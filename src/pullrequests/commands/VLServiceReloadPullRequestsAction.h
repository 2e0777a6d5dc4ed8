#pragma once

#include "VLServiceRepositoryAction.h"

// Loads the repository's pull requests again, on behalf of the account.
class VLServiceReloadPullRequestsAction : public VLServiceRepositoryAction {
public:
    using VLServiceRepositoryAction::VLServiceRepositoryAction;

protected:
    void main() override;
};
