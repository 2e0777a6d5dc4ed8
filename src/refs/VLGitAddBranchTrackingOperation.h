#pragma once

#include "VLGitRepositoryOperation.h"

// Sets a local branch's upstream to a ref given by its full name.
class VLGitAddBranchTrackingOperation : public VLGitRepositoryOperation {
public:
    VLGitAddBranchTrackingOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString refName,
                                    QString upstreamRefName);

protected:
    void execute() override;

private:
    const QString m_refName;
    const QString m_upstreamRefName;
};
