#pragma once

#include "VLGitCommit.h"
#include "VLGitLogOptions.h"
#include "VLGitRepositoryOperation.h"

#include <QList>
#include <mutex>
#include <optional>

// The commits that revisions and paths yield under log options, in git's order; verified
// signatures when the options ask for them. A read of the history group.
class VLGitLoadCommitsOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadCommitsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                              const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
                              QStringList filePaths, std::optional<VLGitLogOptions> options);
    static std::shared_ptr<VLGitLoadCommitsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QStringList& revisions, const QStringList& filePaths,
                                      const std::optional<VLGitLogOptions>& options);

    QList<VLGitCommit> loadedCommits() const;
    QString title() const override;
    QStringList groups() const override;

    // The query every commit load shares: the log, then (when asked) the signatures.
    static std::optional<QList<VLGitCommit>>
    loadCommits(const VLGitRepositoryDescriptor& repositoryDescriptor, const QStringList& revisions,
                const QStringList& filePaths, const std::optional<VLGitLogOptions>& options, ErrorPtr* error);

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    const QStringList m_filePaths;
    const std::optional<VLGitLogOptions> m_options;
    mutable std::mutex m_mutex;
    QList<VLGitCommit> m_loadedCommits;
};
