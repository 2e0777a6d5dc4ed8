#pragma once

#include "VLServicesRepositoryInputController.h"

// Beanstalk: a name and a title, always in the account the command came from; the service sends no access
// setting.
class VLServicesBeanstalkRepositoryController : public VLServicesRepositoryInputController {
public:
    using VLServicesRepositoryInputController::VLServicesRepositoryInputController;

    bool hasRepositoryTitle() const override { return true; }
    OwnerKind ownerKind() const override { return OwnerKind::None; }
    QList<AccessType> accessTypes() const override { return {}; }
    // The name's checks, then the title.
    bool validate(ErrorPtr* error) override;
};
