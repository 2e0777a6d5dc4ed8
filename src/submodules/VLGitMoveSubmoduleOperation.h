#pragma once

#include "VLGitRepositoryOperation.h"

// Moves the submodule's folder and its configured path to another path of the working tree.
class VLGitMoveSubmoduleOperation : public VLGitRepositoryOperation {
public:
    VLGitMoveSubmoduleOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository, QString path,
                                QString destinationPath);

protected:
    void execute() override;

private:
    const QString m_path;
    const QString m_destinationPath;
};
