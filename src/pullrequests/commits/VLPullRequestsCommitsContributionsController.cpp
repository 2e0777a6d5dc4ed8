/*
 * Loads the authors of a pull request's commits through the history manager and publishes them on
 * the main thread. reload() records the revisions, starts a background task and returns; the
 * answer passes through MainQueue and is stored only while that task still validates. The delegate
 * is called after the list is replaced, not after a failed or outdated load.
 */
#include "VLPullRequestsCommitsContributionsController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLBackgroundTask.h"
#include "VLGitHistoryManager.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsCommitsContributionsControllerDelegate.h"
#include "VLServicePullRequest.h"

VLPullRequestsCommitsContributionsController::VLPullRequestsCommitsContributionsController(
    const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_ASSERT(repository, "Invalid parameter not satisfying: repository");
}

VLPullRequestsCommitsContributionsController::~VLPullRequestsCommitsContributionsController() = default;

void VLPullRequestsCommitsContributionsController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_pullRequest || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return;
    const VLPullRequestRevisions revisions =
        VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *m_repository);
    if (!revisions.isValid())
        return;
    // Set before the answer arrives, so it names the load under way and stays as it is when that
    // load fails.
    m_dataRevision = revisions.headCommitHash + QLatin1Char(':') + revisions.baseCommitHash;
    // Ends the tasks of an earlier load, so its late answer fails validateTask() below and cannot
    // overwrite the newer list.
    m_backgroundSession.restartSession();
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("kPullRequestsCommitsLoadContributionsBackgroundTask"));
    m_backgroundSession.addTask(task);
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadContributionsForRevision(
            revisions.commitRangeString(), std::nullopt, ContributionsLimit,
            [self, alive, task](const QList<VLGitContribution>& contributions, const ErrorPtr& error) {
                MainQueue::async([self, alive, task, contributions, error] {
                    // `alive` must be tested first: once it has expired, `self` points to a
                    // destroyed controller.
                    if (alive.expired() || !self->m_backgroundSession.validateTask(task))
                        return;
                    // Removed before the error is looked at, so isLoading() turns false after a
                    // failure too.
                    self->m_backgroundSession.removeTask(task);
                    if (error)
                        return;
                    self->m_contributions = contributions;
                    if (self->m_delegate)
                        self->m_delegate->pullRequestsCommitsContributionControllerDidReload(*self);
                });
            });
}
