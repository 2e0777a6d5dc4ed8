/*
 * Loads the contributors of one file through the history manager and hands the result to a weakly
 * held delegate. Each reload restarts the session and adds one task, which travels with the
 * callback to the main queue and decides there whether the result still counts. A failure ends the
 * task and leaves the earlier contributions in place.
 */
#include "VLFileContributionController.h"

#include "Assert.h"
#include "VLFileContributionControllerDelegate.h"
#include "VLGitHistoryManager.h"

VLFileContributionController::VLFileContributionController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
}

VLFileContributionController::~VLFileContributionController() = default;

std::shared_ptr<VLFileContributionController>
VLFileContributionController::controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLFileContributionController>(repository);
}

// Built from the values set now, not those of the last load, so it changes as soon as a setter is
// called. With "abc" and "src/a.c" it is "abc:src/a.c"; an unset value reads like an empty one.
QString VLFileContributionController::dataRevision() const
{
    return QStringLiteral("%1:%2").arg(m_revision.value_or(QString()), m_filePath.value_or(QString()));
}

VLGitHistoryManager& VLFileContributionController::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

void VLFileContributionController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    // Returning before the session restarts leaves a load in flight, and its result, untouched.
    if (!m_revision || !m_filePath)
        return;
    // A newer reload supersedes the ones in flight: their results may arrive later and must not win.
    m_session.restartSession();
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("Load Contributions"));
    m_session.addTask(task);
    // Weak, so that a slow load does not keep a closed view's controller alive.
    const std::weak_ptr<VLFileContributionController> weakSelf = weak_from_this();
    historyManager().loadContributionsForRevision(
        *m_revision, m_filePath, 0,
        [weakSelf, task](const QList<VLGitContribution>& contributions, const ErrorPtr& error) {
            MainQueue::async([weakSelf, task, contributions, error] {
                const auto self = weakSelf.lock();
                if (!self)
                    return;
                if (error)
                    self->controllerDidFailLoadingContributionsWithError(task, error);
                else
                    self->controllerDidLoadContributions(task, contributions);
            });
        });
}

void VLFileContributionController::controllerDidLoadContributions(
    const std::shared_ptr<VLBackgroundTask>& task, const QList<VLGitContribution>& contributions)
{
    VL_ASSERT_MAIN_THREAD();
    // Fails for a task from before the latest restart, so an older load that ends last cannot
    // replace newer contributions.
    if (!m_session.validateTask(task))
        return;
    // Removed before the delegate is told, so that isLoading() no longer counts this load when the
    // delegate asks.
    m_session.removeTask(task);
    m_contributions = contributions;
    if (const auto delegate = m_delegate.lock())
        delegate->fileContributionControllerDidReload(*this);
}

// The delegate hears nothing of a failure; a client can tell only from isLoading() that the load
// has ended.
void VLFileContributionController::controllerDidFailLoadingContributionsWithError(
    const std::shared_ptr<VLBackgroundTask>& task, const ErrorPtr&)
{
    // The error is not shown: the view keeps the contributions it has.
    m_session.removeTask(task);
}
