#pragma once

#include "VLServicesRepositoryInputController.h"

// Azure DevOps and Azure DevOps Server: a name, in one of the account's projects (the account itself holds no
// repositories); any name the service takes.
class VLServicesAzureDevOpsRepositoryController : public VLServicesRepositoryInputController {
public:
    using VLServicesRepositoryInputController::VLServicesRepositoryInputController;

    OwnerKind ownerKind() const override { return OwnerKind::Project; }
    QList<AccessType> accessTypes() const override { return {}; }
    bool validate(ErrorPtr* error) override;

protected:
    QList<std::shared_ptr<VLServiceAccount>> makeOwners() const override;
};
