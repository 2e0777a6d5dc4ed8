#pragma once

#include "VLGitRepositoryOperation.h"

// Refreshes one record from its Git repository and configuration: description, validity, folders,
// user identity, Git LFS, git-flow and GPG settings.
class VLGitUpdateRepositoryOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateRepositoryOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    // The configuration as the updaters read it: each key with the value git uses (the last one).
    static QVariantMap gitConfigValues(const QMap<QString, QStringList>& allValues);

protected:
    void execute() override;

private:
    ErrorPtr updateRepositoryWithGitConfigValues(const QVariantMap& values);
};
