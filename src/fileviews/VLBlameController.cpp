/*
 * Runs two loads side by side for one file at one revision and gathers their results on the main
 * thread. The blob comes from the history manager, the blame from an operation that streams
 * batches. Both callbacks hop to the main queue, lock the weak self and check their task against
 * the session before they touch any state. Restarting the session is what makes late results of an
 * earlier load fail that check.
 */
#include "VLBlameController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLBlameControllerDelegate.h"
#include "VLGitHistoryManager.h"
#include "VLGitLoadBlameOperation.h"

VLBlameController::VLBlameController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
}

VLBlameController::~VLBlameController()
{
    // Blocks already queued hold only a weak pointer, so what is left to stop is git itself.
    if (m_blameOperation)
        m_blameOperation->cancel();
}

VLGitHistoryManager& VLBlameController::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

void VLBlameController::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    // Cancelling the operation does not recall blocks already on the main queue; the restarted
    // session makes those fail validateTask.
    m_session.restartSession();
    if (m_blameOperation)
        m_blameOperation->cancel();
    m_blameOperation.reset();
}

void VLBlameController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    // Cleared before the check for a path and revision, so a reload without either leaves nothing
    // of the previous file behind.
    m_blob = VLGitBlob();
    m_hasLoadedBlob = false;
    m_blame = ZODivBlame();
    if (m_filePath.isEmpty() || m_revision.isEmpty())
        return;
    const auto blobTask = VLBackgroundTask::taskWithName(QStringLiteral("Load Blob"));
    const auto blameTask = VLBackgroundTask::taskWithName(QStringLiteral("Load Blame"));
    m_session.addTask(blobTask);
    m_session.addTask(blameTask);
    const std::weak_ptr<VLBlameController> weakSelf = weak_from_this();

    historyManager().loadBlobForRevision(
        m_revision, m_filePath, [weakSelf, blobTask](const VLGitBlob& blob, const ErrorPtr& error) {
            MainQueue::async([weakSelf, blobTask, blob, error] {
                const auto self = weakSelf.lock();
                // The controller may be gone, or a newer reload or a cancel may have overtaken
                // this block while it was queued.
                if (!self || !self->m_session.validateTask(blobTask))
                    return;
                self->m_session.removeTask(blobTask);
                self->m_blob = blob;
                self->m_hasLoadedBlob = !error;
                if (self->m_delegate)
                    self->m_delegate->blameControllerDidLoadBlob(*self, error);
            });
        });

    auto operation = std::make_shared<VLGitLoadBlameOperation>(
        historyManager().backgroundContext(), m_repository, m_revision, m_filePath,
        [weakSelf, blameTask](const VLGitLoadBlameOperation::Batch& batch) {
            MainQueue::async([weakSelf, blameTask, batch] {
                const auto self = weakSelf.lock();
                if (!self || !self->m_session.validateTask(blameTask))
                    return;
                for (const ZODivBlameGroup& group : batch.groups) {
                    // A batch carries a commit's details only the first time the commit appears,
                    // so later runs take them from the blame gathered so far.
                    const ZODivBlameCommit* known = self->m_blame.commitForHash(group.commitHash);
                    if (known) {
                        self->m_blame.addGroup(group, *known);
                        continue;
                    }
                    const auto commit = std::find_if(batch.commits.begin(), batch.commits.end(),
                                                     [&group](const ZODivBlameCommit& each) {
                                                         return each.commitHash == group.commitHash;
                                                     });
                    // A run whose commit is in neither place still gets its lines, with a commit
                    // that has the hash alone.
                    self->m_blame.addGroup(
                        group, commit != batch.commits.end() ? *commit : ZODivBlameCommit{group.commitHash});
                }
                if (self->m_delegate)
                    self->m_delegate->blameControllerDidUpdateBlame(*self);
            });
        });
    // Stored before it is enqueued, so that cancel() and the destructor can reach it from the
    // start.
    m_blameOperation = operation;
    historyManager().enqueueOperation(operation, [weakSelf, blameTask](const ErrorPtr& error) {
        // Queued after the operation's last batch, so it arrives after it.
        MainQueue::async([weakSelf, blameTask, error] {
            const auto self = weakSelf.lock();
            if (!self || !self->m_session.validateTask(blameTask))
                return;
            self->m_session.removeTask(blameTask);
            // Let go before the delegate is told: a delegate that calls reload() from there stores
            // a new operation, which a later reset would drop.
            self->m_blameOperation.reset();
            if (self->m_delegate)
                self->m_delegate->blameControllerDidFinishLoading(*self, error);
        });
    });
}
