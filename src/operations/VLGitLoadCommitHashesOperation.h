#pragma once

#include "VLGitLogQueryOperation.h"

#include <mutex>

// The full hashes of the commits revisions and paths yield under log options, in git's order.
class VLGitLoadCommitHashesOperation : public VLGitLogQueryOperation {
public:
    VLGitLoadCommitHashesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
                                   QStringList filePaths, std::optional<VLGitLogOptions> options);

    QStringList loadedCommitHashes() const;
    QString title() const override;

protected:
    void execute() override;

private:
    mutable std::mutex m_mutex;
    QStringList m_loadedCommitHashes;
};
