#pragma once

#include "VLGitRepositoryOperation.h"

#include <atomic>

// Whether a revision is a full or abbreviated hash of an existing commit: a name that resolves
// to a commit (a branch, HEAD) is not. A read of the history group.
class VLGitExistsCommitOperation : public VLGitRepositoryOperation {
public:
    VLGitExistsCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository, QString revision);

    bool commitExists() const { return m_commitExists; }

protected:
    void execute() override;

private:
    const QString m_revision;
    std::atomic<bool> m_commitExists = false;
};
