#pragma once

#include "VLGitLogOptions.h"
#include "VLGitRepositoryOperation.h"

#include <mutex>
#include <optional>

// The full hashes of the commits revisions and paths yield under log options, in git's order.
// A read of the history group.
class VLGitLoadCommitHashesOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadCommitHashesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
                                   QStringList filePaths, std::optional<VLGitLogOptions> options);

    QStringList loadedCommitHashes() const;
    QString title() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    const QStringList m_filePaths;
    const std::optional<VLGitLogOptions> m_options;
    mutable std::mutex m_mutex;
    QStringList m_loadedCommitHashes;
};
