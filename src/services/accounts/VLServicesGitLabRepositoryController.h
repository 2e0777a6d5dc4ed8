#pragma once

#include "VLServicesRepositoryInputController.h"

// GitLab, GitLab CE/EE and GitSwarm: a title, a name (the project's path), a description and private,
// internal or public, in the user's namespace, one of its organisations or a group it reaches.
class VLServicesGitLabRepositoryController : public VLServicesRepositoryInputController {
public:
    using VLServicesRepositoryInputController::VLServicesRepositoryInputController;

    bool hasRepositoryTitle() const override { return true; }
    bool hasRepositoryDescription() const override { return true; }
    OwnerKind ownerKind() const override { return OwnerKind::Namespace; }
    QList<AccessType> accessTypes() const override;
    // The title first: it is the field the form starts with. The path is required too, since
    // the creation sends it as the project's path.
    bool validate(ErrorPtr* error) override;

protected:
    QList<std::shared_ptr<VLServiceAccount>> makeOwners() const override;
};
