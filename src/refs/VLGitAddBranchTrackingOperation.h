#pragma once

#include "VLGitRepositoryOperation.h"

// Sets a local branch's upstream to a ref given by its full name.
class VLGitAddBranchTrackingOperation : public VLGitRepositoryOperation {
public:
    VLGitAddBranchTrackingOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString refName,
                                    QString upstreamRefName);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QString m_refName;
    const QString m_upstreamRefName;
};
