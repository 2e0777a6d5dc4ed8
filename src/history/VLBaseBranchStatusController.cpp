/*
 * Counts the commits that separate two Git refs in each direction and tests whether they merge
 * without conflict, off the main thread. A reload copies both refs and a repository handle into a
 * block on the shared queue, which fills a Status and posts it back to the main thread. There it
 * is stored only if the controller still exists and the task still belongs to the current session,
 * so the members are read and written without a lock.
 */
#include "VLBaseBranchStatusController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "ZODivCommit.h"
#include "ZODivLogOptions.h"
#include "ZODivMergeManager.h"


namespace {
struct Status {
    std::optional<quint64> behind;
    std::optional<quint64> ahead;
    std::optional<bool> hasConflict;
};

// Git's two-dot range is one-sided: it counts commits reachable from end but not from start, so
// swapping the arguments answers the opposite question.
std::optional<quint64> countOfRange(const ZODivRepository& repository, const QString& start, const QString& end)
{
    return ZODivCommit::countAllCommitsForRevisions({start + QStringLiteral("..") + end}, {}, repository,
                                                    ZODivLogOptions(), nullptr);
}

// Shared by every controller, so that one that goes while it counts never waits for the count (a
// wait on the main thread serves its events, which would reach the half-destroyed view around it);
// the count holds what it needs, and its answer is dropped.
OperationQueue& statusQueue()
{
    static const std::unique_ptr<OperationQueue> queue =
        std::make_unique<OperationQueue>(QStringLiteral("VLBaseBranchStatusControllerQueue"));
    return *queue;
}
} // namespace

VLBaseBranchStatusController::VLBaseBranchStatusController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
}

VLBaseBranchStatusController::~VLBaseBranchStatusController()
{
    cancelCount();
}

void VLBaseBranchStatusController::cancelCount()
{
    // The weak pointer yields nothing once the operation is gone, so calling this again is
    // harmless.
    if (const KDOperationPtr count = m_count.lock())
        count->cancel();
    m_count.reset();
}

void VLBaseBranchStatusController::reset()
{
    m_behind.reset();
    m_ahead.reset();
    m_hasConflict.reset();
}

void VLBaseBranchStatusController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    cancelCount();
    // Must precede the early return: clearing a ref then also invalidates an answer already
    // posted, which cancelling cannot recall.
    m_session.restartSession();
    reset();
    if (m_baseBranchRevision.isEmpty() || m_shownRevision.isEmpty())
        return;
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("BaseBranchStatus"));
    m_session.addTask(task);
    const ZODivRepository repository = VLGitRepositoryDescriptor(*m_repository).gitRepository();
    const std::weak_ptr<VLBaseBranchStatusController*> weakSelf = m_self;
    m_count = statusQueue().performBlock([weakSelf, task, repository, base = m_baseBranchRevision,
                                          shown = m_shownRevision] {
        Status status;
        // If base has 3 commits of its own and shown has 2, behind becomes 3 and ahead 2.
        status.behind = countOfRange(repository, shown, base);
        status.ahead = countOfRange(repository, base, shown);
        // A failed test leaves the conflict unknown, never reported as one.
        if (const std::optional<bool> canMerge =
                ZODivMergeManager::mergeManagerWithRepository(repository).canMergeRevision(base, shown, nullptr))
            status.hasConflict = !*canMerge;
        MainQueue::async([weakSelf, task, status] {
            const auto self = weakSelf.lock();
            VLBaseBranchStatusController* controller = self ? *self : nullptr;
            if (!controller || !controller->m_session.validateTask(task))
                return;
            controller->m_behind = status.behind;
            controller->m_ahead = status.ahead;
            controller->m_hasConflict = status.hasConflict;
            // Removed before the handler runs, so this task no longer counts as loading when the
            // handler asks.
            controller->m_session.removeTask(task);
            if (controller->m_didFinishReload)
                controller->m_didFinishReload();
        });
    });
}
