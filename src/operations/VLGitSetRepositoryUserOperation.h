#pragma once

#include "VLGitRepositoryOperation.h"

#include <optional>

// Writes the Git identity into the repository's own configuration: the name, then the e-mail, then
// the GPG signing key, each only when given. An empty value removes the repository's own setting.
class VLGitSetRepositoryUserOperation : public VLGitRepositoryOperation {
public:
    VLGitSetRepositoryUserOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository,
                                    std::optional<QString> userName, std::optional<QString> userEmail,
                                    std::optional<QString> userGPGKey);
    static std::shared_ptr<VLGitSetRepositoryUserOperation> operationWithManagedObjectContext(
        std::shared_ptr<ManagedObjectContext> managedObjectContext,
        const std::shared_ptr<VLGitRepository>& repository, const std::optional<QString>& userName,
        const std::optional<QString>& userEmail, const std::optional<QString>& userGPGKey);

protected:
    void execute() override;

private:
    const std::optional<QString> m_userName;
    const std::optional<QString> m_userEmail;
    const std::optional<QString> m_userGPGKey;
};
