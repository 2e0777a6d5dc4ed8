#pragma once

#include "VLGitRepositoryOperation.h"

// `git submodule init` of the submodules at the paths: their URLs go into the local configuration.
class VLGitInitSubmodulesOperation : public VLGitRepositoryOperation {
public:
    VLGitInitSubmodulesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 QStringList submodulePaths);

protected:
    void execute() override;

private:
    const QStringList m_submodulePaths;
};
