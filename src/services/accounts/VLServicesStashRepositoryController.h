#pragma once

#include "VLServicesRepositoryInputController.h"

// Bitbucket Server: only a name, in the user's own space or one of the projects it reaches; the server sends
// no access setting.
class VLServicesStashRepositoryController : public VLServicesRepositoryInputController {
public:
    using VLServicesRepositoryInputController::VLServicesRepositoryInputController;

    QList<AccessType> accessTypes() const override { return {}; }
};
