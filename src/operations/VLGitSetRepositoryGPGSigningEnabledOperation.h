#pragma once

#include "VLGitRepositoryOperation.h"

#include <optional>

// Writes whether commits of the repository are signed ("commit.gpgsign") into its own configuration;
// none removes the repository's own setting, so that the global one applies.
class VLGitSetRepositoryGPGSigningEnabledOperation : public VLGitRepositoryOperation {
public:
    VLGitSetRepositoryGPGSigningEnabledOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 std::optional<bool> gpgSigningEnabled);
    static std::shared_ptr<VLGitSetRepositoryGPGSigningEnabledOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      std::optional<bool> gpgSigningEnabled);

protected:
    void execute() override;

private:
    const std::optional<bool> m_gpgSigningEnabled;
};
