#pragma once

#include "VLGitRepositoryOperation.h"

#include <mutex>

// The full hash of the commit a revision names, checked by git with
// "rev-parse --verify --end-of-options <revision>^{commit}"; UnknownRevision when it names no
// commit. A read of the history group.
class VLGitResolveCommitHashOperation : public VLGitRepositoryOperation {
public:
    VLGitResolveCommitHashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString revision);

    QString resolvedCommitHash() const;

protected:
    void execute() override;

private:
    const QString m_revision;
    mutable std::mutex m_mutex;
    QString m_resolvedCommitHash;
};
