/*
 * Declares a tag reload that takes its constructors from the base class and describes itself
 * through overrides. The work is in execute(), which is protected, so callers create the operation
 * but do not call that method themselves.
 */
#pragma once

#include "VLGitRepositoryOperation.h"

// Refreshes the repository's tag records from git; the changeset says what changed.
class VLGitUpdateTagsOperation : public VLGitRepositoryOperation {
public:
    using VLGitRepositoryOperation::VLGitRepositoryOperation;
    static std::shared_ptr<VLGitUpdateTagsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;

protected:
    void execute() override;
};
