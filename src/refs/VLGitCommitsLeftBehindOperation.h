#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivBranchCommands.h"

// Reads which commits a checkout of the revision would leave reachable from no ref.
class VLGitCommitsLeftBehindOperation : public VLGitRepositoryOperation {
public:
    VLGitCommitsLeftBehindOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString revision);

    // After success.
    const ZODivCommitsLeftBehind& commitsLeftBehind() const { return m_commitsLeftBehind; }

protected:
    void execute() override;

private:
    const QString m_revision;
    ZODivCommitsLeftBehind m_commitsLeftBehind;
};
