#pragma once

#include "VLGitRepositoryOperation.h"

// Turns git-flow off: removes the sections "gitflow.branch" and "gitflow.prefix" (a section that is
// not there is no error; "gitflow.origin" and other keys stay). A failing removal is reported after
// the other one was tried.
class VLGitFlowUnsetConfigurationOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowUnsetConfigurationOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                         const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
