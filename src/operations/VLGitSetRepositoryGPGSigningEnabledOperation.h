#pragma once

#include "VLGitRepositoryOperation.h"

// Writes whether commits of the repository are signed ("commit.gpgsign") into its own configuration.
class VLGitSetRepositoryGPGSigningEnabledOperation : public VLGitRepositoryOperation {
public:
    VLGitSetRepositoryGPGSigningEnabledOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 bool gpgSigningEnabled);
    static std::shared_ptr<VLGitSetRepositoryGPGSigningEnabledOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      bool gpgSigningEnabled);

    bool isGPGSigningEnabled() const { return m_gpgSigningEnabled; }

protected:
    void execute() override;

private:
    const bool m_gpgSigningEnabled;
};
