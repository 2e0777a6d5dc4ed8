#pragma once

#include "VLGitRepositoryOperation.h"

// Refreshes the repository's branch records and their upstreams from git; the changeset says
// what changed (a branch whose upstream alone changed counts as updated).
class VLGitUpdateBranchesOperation : public VLGitRepositoryOperation {
public:
    using VLGitRepositoryOperation::VLGitRepositoryOperation;
    static std::shared_ptr<VLGitUpdateBranchesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;

protected:
    void execute() override;
};
