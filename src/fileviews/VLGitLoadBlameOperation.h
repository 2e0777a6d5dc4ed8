#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivBlame.h"

#include <functional>
#include <mutex>

class GitCancellationToken;

// The blame of one file at one revision, streamed: each batch of runs git has reported goes to
// the handler on the worker thread as it arrives, so that a view fills in long before git ends.
// A read of the history group; cancelling kills git.
class VLGitLoadBlameOperation : public VLGitRepositoryOperation {
public:
    struct Batch {
        QList<ZODivBlameGroup> groups;
        QList<ZODivBlameCommit> commits; // those not in an earlier batch
    };
    using BatchHandler = std::function<void(const Batch& batch)>;

    VLGitLoadBlameOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository, QString revision,
                            QString filePath, BatchHandler batchHandler = {});

    // The whole blame, once finished without error.
    ZODivBlame loadedBlame() const;
    void cancel() override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_filePath;
    const BatchHandler m_batchHandler;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    mutable std::mutex m_mutex;
    ZODivBlame m_loadedBlame;
};
