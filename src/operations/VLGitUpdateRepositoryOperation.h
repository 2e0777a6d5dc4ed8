#pragma once

#include "VLGitRepositoryOperation.h"

#include <functional>
#include <optional>

// Refreshes one record from its Git repository and configuration: description, validity, folders,
// user identity, the steps the areas above add (Git LFS), git-flow and GPG settings.
class VLGitUpdateRepositoryOperation : public VLGitRepositoryOperation {
public:
    VLGitUpdateRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitUpdateRepositoryOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    // The configuration as the updaters read it: each key with the value git uses (the last one).
    static QVariantMap gitConfigValues(const QMap<QString, QStringList>& allValues);

    // A step of every update that an area above keeps for its part of the record. It runs in the
    // record's context, with the configuration values, after the user identity and in the order
    // added; adding a title again replaces that step. Added at start, before any update runs.
    using UpdateStep = std::function<void(const std::shared_ptr<VLGitRepository>& repository,
                                          const QVariantMap& gitConfigValues)>;
    static void addUpdateStep(const QString& progressTitle, UpdateStep step);

protected:
    void execute() override;

private:
    // Without values (git could not read the configuration) only what comes from the folders.
    ErrorPtr updateRepositoryWithGitConfigValues(const std::optional<QVariantMap>& values);
};
