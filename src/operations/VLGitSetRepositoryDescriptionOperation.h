#pragma once

#include "VLGitRepositoryOperation.h"

#include <optional>

class VLGitReplacedDescription;

// Writes a repository's description, keeping the file it replaces in `replaced` when given; the
// record follows at its next update.
class VLGitSetRepositoryDescriptionOperation : public VLGitRepositoryOperation {
public:
    VLGitSetRepositoryDescriptionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           std::optional<QString> userDescription,
                                           std::shared_ptr<VLGitReplacedDescription> replaced = nullptr);
    static std::shared_ptr<VLGitSetRepositoryDescriptionOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const std::optional<QString>& userDescription);

    // Absent: the repository has no description any more.
    const std::optional<QString>& userDescription() const { return m_userDescription; }

protected:
    void execute() override;

private:
    const std::optional<QString> m_userDescription;
    const std::shared_ptr<VLGitReplacedDescription> m_replaced;
};
