#pragma once

#include "VLGitRepositoryOperation.h"

#include <atomic>

// Whether the ancestor revision is reachable from the revision (a commit is its own ancestor). A
// revision that names no commit fails the operation: a failure is never a "no". A read of the
// history group.
class VLGitCheckRevisionIsAncestorOfRevisionOperation : public VLGitRepositoryOperation {
public:
    VLGitCheckRevisionIsAncestorOfRevisionOperation(
        std::shared_ptr<ManagedObjectContext> managedObjectContext,
        const std::shared_ptr<VLGitRepository>& repository, QString revision, QString ancestorRevision);

    bool isAncestor() const { return m_isAncestor; }

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_ancestorRevision;
    std::atomic<bool> m_isAncestor = false;
};
