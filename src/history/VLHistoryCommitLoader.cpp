/*
 * Runs a load as a task of a background session and brings its answer back through the main queue.
 * Starting or cancelling a load restarts the session, so an answer whose task no longer validates
 * is dropped without calling its handler. The history manager is made at the first load and kept
 * until the repository changes.
 */
#include "VLHistoryCommitLoader.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLBackgroundSession.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"

VLHistoryCommitLoader::VLHistoryCommitLoader()
    : m_backgroundSession(std::make_unique<VLBackgroundSession>())
{
}

VLHistoryCommitLoader::~VLHistoryCommitLoader() = default;

void VLHistoryCommitLoader::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    if (repository == m_repository)
        return;
    cancel();
    m_repository = repository;
    m_historyManager.reset();
}

void VLHistoryCommitLoader::loadCommitForRevision(const QString& revision, bool verifyGPGSignature, Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    // Comes before the checks, so a call with an empty revision still ends the load under way.
    m_backgroundSession->restartSession();
    if (!m_repository || revision.isEmpty())
        return;
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadCommit"));
    m_backgroundSession->addTask(task);
    const std::weak_ptr<bool> alive = m_alive;
    m_historyManager->loadCommitForRevision(
        revision, verifyGPGSignature,
        [this, alive, task, handler = std::move(handler)](const VLGitCommit& commit, const ErrorPtr& error) {
            MainQueue::async([this, alive, task, handler, commit, error] {
                // The flag is tested first: once the loader is gone, its session must not be
                // reached through this.
                if (!alive.lock() || !m_backgroundSession->validateTask(task))
                    return;
                // Removed before the handler runs, so the handler finds this load finished and may
                // start another.
                m_backgroundSession->removeTask(task);
                if (handler)
                    handler(commit, error);
            });
        });
}

void VLHistoryCommitLoader::cancel()
{
    m_backgroundSession->restartSession();
}

bool VLHistoryCommitLoader::isLoading() const
{
    return m_backgroundSession->hasActiveTasks();
}
