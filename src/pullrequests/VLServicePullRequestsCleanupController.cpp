/*
 * A timer tick or a direct call to cleanUpServicePullRequests starts a run, which passes from the
 * caller to the background context for the search and on to the services queue for the deletion.
 * m_cleaning is taken at the start and given back where the run ends: after a failed read, with
 * nothing to delete, or in the deletion's completion. An exit added in between must give it back
 * too, or no later run starts. The steps hand on object IDs rather than records.
 */
#include "VLServicePullRequestsCleanupController.h"

#include "ManagedObjectContext.h"
#include "VLServiceContextManager.h"
#include "VLServiceDeleteRecordsOperation.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QSet>

VLServicePullRequestsCleanupController& VLServicePullRequestsCleanupController::sharedController()
{
    // Made on the first call, and the timer belongs to the thread that makes it: that thread needs
    // a running Qt event loop for the ticks to come.
    static VLServicePullRequestsCleanupController controller;
    return controller;
}

VLServicePullRequestsCleanupController::VLServicePullRequestsCleanupController()
{
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { cleanUpServicePullRequests(); });
    m_timer.start(DefaultCleanUpInterval);
}

std::chrono::milliseconds VLServicePullRequestsCleanupController::cleanUpInterval() const
{
    return m_timer.intervalAsDuration();
}

void VLServicePullRequestsCleanupController::updateTimerWithCleanUpInterval(
    std::chrono::milliseconds interval)
{
    m_timer.start(interval);
}

void VLServicePullRequestsCleanupController::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

void VLServicePullRequestsCleanupController::cleanUpServicePullRequests()
{
    // The context is checked first, because the exchange already takes the flag: in the other
    // order, a tick without a main context would leave it set and block every later run.
    if (!ManagedObjectContext::mainContext() || m_cleaning.exchange(true))
        return;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    // 7 × 24 hours are 604800 seconds, so a run at noon UTC on a Friday cuts off at noon UTC the
    // Friday before.
    const QDateTime cutOff = now.addSecs(-std::chrono::seconds(MaximumAge).count());
    // The search reads every stale record (thousands after a long absence): on the background
    // context, which the deletion then finds them registered in, rather than on the main thread.
    const auto context = VLServiceContextManager::sharedManager().backgroundContext();
    context->perform(
        [this, context, cutOff] { deleteServicePullRequestsLastLoadedBefore(cutOff, *context); });
}

void VLServicePullRequestsCleanupController::deleteServicePullRequestsLastLoadedBefore(
    const QDateTime& cutOff, ManagedObjectContext& context)
{
    ErrorPtr error;
    auto candidates =
        VLServicePullRequest::fetchAllServicePullRequestsLastLoadedBefore(cutOff, context, &error);
    const auto unassociated = VLServicePullRequest::fetchAllUnassociatedServicePullRequests(context, &error);
    // Either list missing ends the run with nothing deleted; a later tick starts afresh.
    if (!candidates || !unassociated) {
        m_cleaning = false;
        return;
    }
    *candidates += *unassociated;
    // A record in both lists goes once; each repository that loses some is told once.
    QList<ObjectID> pullRequestIDs;
    QSet<ObjectID> seen;
    QList<ObjectID> repositoryIDs;
    for (const auto& pullRequest : std::as_const(*candidates)) {
        if (seen.contains(pullRequest->objectID()))
            continue;
        seen.insert(pullRequest->objectID());
        pullRequestIDs.append(pullRequest->objectID());
        // Read now, while the record still has its repository. Two records of one repository and a
        // third without any give three IDs to delete and one repository to tell.
        if (const auto repository = pullRequest->repository();
            repository && !repositoryIDs.contains(repository->objectID()))
            repositoryIDs.append(repository->objectID());
    }
    if (pullRequestIDs.isEmpty()) {
        m_cleaning = false;
        return;
    }
    auto operation = std::make_shared<VLServiceDeleteRecordsOperation>(
        VLServiceContextManager::sharedManager().backgroundContext(), pullRequestIDs,
        QStringLiteral("Delete Service Pull Requests Locally"));
    const std::weak_ptr<VLServiceDeleteRecordsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [this, weakOperation, repositoryIDs](const ErrorPtr&) {
            // Given back before anything else, so that neither a failed deletion nor an operation
            // already gone keeps the next run from starting.
            m_cleaning = false;
            const auto ended = weakOperation.lock();
            if (!ended)
                return;
            // Each repository gets the same changeset, which covers the whole deletion and not
            // just its own pull requests.
            for (const ObjectID& repositoryID : repositoryIDs)
                VLServiceNotificationManager::sharedManager()
                    .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID,
                                                                                         ended->changeset());
        });
}
