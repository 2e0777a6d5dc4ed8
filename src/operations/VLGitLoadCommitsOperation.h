#pragma once

#include "VLGitCommit.h"
#include "VLGitLogQueryOperation.h"

#include <QList>
#include <functional>
#include <mutex>

// The commits that revisions and paths yield under log options, in git's order; verified
// signatures when the options ask for them.
class VLGitLoadCommitsOperation : public VLGitLogQueryOperation {
public:
    using VLGitLogQueryOperation::VLGitLogQueryOperation;
    static std::shared_ptr<VLGitLoadCommitsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QStringList& revisions, const QStringList& filePaths,
                                      const std::optional<VLGitLogOptions>& options);

    // Called on the operation's thread with each commit as git prints it, in order, before the
    // operation ends, unless the options verify signatures (then the commits come only whole); the
    // commits are final only when the operation succeeds.
    using CommitHandler = std::function<void(const VLGitCommit& commit)>;
    void setCommitHandler(CommitHandler commitHandler) { m_commitHandler = std::move(commitHandler); }
    QList<VLGitCommit> loadedCommits() const;
    QString title() const override;

    // The query every commit load shares: the log, then (when asked) the signatures.
    static std::optional<QList<VLGitCommit>>
    loadCommits(const VLGitRepositoryDescriptor& repositoryDescriptor, const QStringList& revisions,
                const QStringList& filePaths, const std::optional<VLGitLogOptions>& options, ErrorPtr* error,
                const CommitHandler& commitHandler = {});

protected:
    void execute() override;

private:
    CommitHandler m_commitHandler;
    mutable std::mutex m_mutex;
    QList<VLGitCommit> m_loadedCommits;
};
