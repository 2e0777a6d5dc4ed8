#pragma once

#include "VLServicesRepositoryInputController.h"

// Bitbucket: a title, a lower-case name (the slug), a description and private or public, in the user account
// or one of its workspaces.
class VLServicesBitbucketRepositoryController : public VLServicesRepositoryInputController {
public:
    using VLServicesRepositoryInputController::VLServicesRepositoryInputController;

    bool hasRepositoryTitle() const override { return true; }
    bool hasRepositoryDescription() const override { return true; }

protected:
    bool namesAreLowerCase() const override { return true; }
};
