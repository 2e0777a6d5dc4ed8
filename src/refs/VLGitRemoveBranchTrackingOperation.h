#pragma once

#include "VLGitRepositoryOperation.h"

// Removes a local branch's upstream.
class VLGitRemoveBranchTrackingOperation : public VLGitRepositoryOperation {
public:
    VLGitRemoveBranchTrackingOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository, QString refName);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QString m_refName;
};
