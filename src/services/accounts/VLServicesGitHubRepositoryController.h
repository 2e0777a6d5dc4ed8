#pragma once

#include "VLServicesRepositoryInputController.h"

// GitHub and GitHub Enterprise: a name, a description and private or public, in the user account or one of
// its organisations.
class VLServicesGitHubRepositoryController : public VLServicesRepositoryInputController {
public:
    using VLServicesRepositoryInputController::VLServicesRepositoryInputController;

    bool hasRepositoryDescription() const override { return true; }
};
