#pragma once

#include "VLGitRepositoryOperation.h"

// Copies the .gitmodules URL of each submodule into the local configuration and its origin; stops
// at the first failure.
class VLGitSynchronizeSubmodulesOperation : public VLGitRepositoryOperation {
public:
    VLGitSynchronizeSubmodulesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository,
                                        QStringList submodulePaths);

protected:
    void execute() override;

private:
    const QStringList m_submodulePaths;
};
