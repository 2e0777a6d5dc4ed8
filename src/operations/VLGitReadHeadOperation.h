#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivBranchCommands.h"

// Reads where HEAD is now, after the commands queued before it that may move it.
class VLGitReadHeadOperation : public VLGitRepositoryOperation {
public:
    VLGitReadHeadOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                           const std::shared_ptr<VLGitRepository>& repository);

    // After success.
    const ZODivHead& head() const { return m_head; }

protected:
    void execute() override;

private:
    ZODivHead m_head;
};
