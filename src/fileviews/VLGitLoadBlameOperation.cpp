/*
 * Runs git's blame on a worker thread and passes the runs on in timed batches while also building
 * the whole blame. The whole is published under a mutex only after git ends well, so other threads
 * never see it half built.
 */
#include "VLGitLoadBlameOperation.h"

#include "Assert.h"
#include "GitCancellationToken.h"
#include "VLGitHelpers.h"

#include <QElapsedTimer>
#include <QSet>

namespace {
// A batch goes out at least this often while git reports, so that the view fills in steadily
// without a main-queue hop per run.
constexpr qint64 BatchInterval = 30;
} // namespace

VLGitLoadBlameOperation::VLGitLoadBlameOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString revision, QString filePath,
                                                 BatchHandler batchHandler)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Blame"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
    , m_batchHandler(std::move(batchHandler))
    , m_cancellationToken(GitCancellationToken::make())
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

ZODivBlame VLGitLoadBlameOperation::loadedBlame() const
{
    // The copy is made while the lock is held, so it cannot overlap the assignment at the end of
    // execute().
    const std::lock_guard lock(m_mutex);
    return m_loadedBlame;
}

void VLGitLoadBlameOperation::cancel()
{
    VLGitRepositoryOperation::cancel();
    // The token is shared with the running enumeration; cancelling it is what reaches git there.
    m_cancellationToken->cancel();
}

void VLGitLoadBlameOperation::execute()
{
    ZODivBlame blame;
    Batch batch;
    QSet<QString> sentCommits;
    bool hasSentFirstBatch = false;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    // Sends what has gathered, if anything, then starts an empty batch and a new interval. Without
    // a handler the batch is simply dropped.
    const auto sendBatch = [&] {
        if (m_batchHandler && !batch.groups.isEmpty())
            m_batchHandler(batch);
        batch = Batch();
        sinceBatch.restart();
    };
    ErrorPtr error;
    const bool loaded = ZODivBlame::enumerateBlameForFilePath(
        m_filePath, m_revision == VLGitHelpers::workingTreeRevision() ? QString() : m_revision,
        gitRepository(), m_cancellationToken,
        [&](const ZODivBlameGroup& group, const ZODivBlameCommit& commit) {
            blame.addGroup(group, commit);
            batch.groups.append(group);
            // A commit with many runs is sent once; receivers must keep it for the runs that
            // follow.
            if (!sentCommits.contains(commit.commitHash)) {
                sentCommits.insert(commit.commitHash);
                batch.commits.append(commit);
            }
            // The first run goes out at once: it is what the user waits for.
            if (!hasSentFirstBatch || sinceBatch.elapsed() >= BatchInterval) {
                // The time is checked only when a run arrives. After a batch at 0 ms, runs at 10
                // and 20 ms wait, and one at 35 ms sends all three.
                hasSentFirstBatch = true;
                sendBatch();
            }
        },
        &error);
    // Runs still waiting are not sent, and loadedBlame() stays empty.
    if (!loaded)
        return finishWithError(error);
    // Sends the runs held back since the last batch, before the operation ends, so that a receiver
    // has them all when it hears of the finish.
    sendBatch();
    const std::lock_guard lock(m_mutex);
    m_loadedBlame = std::move(blame);
}
