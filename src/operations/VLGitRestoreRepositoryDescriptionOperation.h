#pragma once

#include "VLGitRepositoryOperation.h"

class VLGitReplacedDescription;

// Puts back the description file a write replaced, byte for byte, or removes the file the write
// made; nothing when the write never took it. The record follows at its next update.
class VLGitRestoreRepositoryDescriptionOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreRepositoryDescriptionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               std::shared_ptr<const VLGitReplacedDescription> replaced);

protected:
    void execute() override;

private:
    const std::shared_ptr<const VLGitReplacedDescription> m_replaced;
};
