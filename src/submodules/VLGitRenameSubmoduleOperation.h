#pragma once

#include "VLGitRepositoryOperation.h"

// Gives the submodule another name: its configuration sections and its Git directory follow.
class VLGitRenameSubmoduleOperation : public VLGitRepositoryOperation {
public:
    VLGitRenameSubmoduleOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  QString destinationSubmoduleName);

protected:
    void execute() override;

private:
    const QString m_submoduleName;
    const QString m_destinationSubmoduleName;
};
