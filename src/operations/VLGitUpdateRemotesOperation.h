#pragma once

#include "VLGitRepositoryOperation.h"

// Refreshes the repository's remote and remote-branch records from git; the changeset lists the
// remote records. It is also a write of the branches, so that a branch reload enqueued after it
// finds the remote branches its upstreams name.
class VLGitUpdateRemotesOperation : public VLGitRepositoryOperation {
public:
    using VLGitRepositoryOperation::VLGitRepositoryOperation;
    static std::shared_ptr<VLGitUpdateRemotesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;

protected:
    void execute() override;
};
