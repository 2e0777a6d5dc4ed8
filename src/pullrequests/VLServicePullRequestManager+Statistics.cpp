/*
 * Computes a pull request's commit, file and line counts with git when its service gives none, and
 * clears such counts on request. The computation is a chain: both hashes are resolved, then
 * commits are counted while the changes are loaded, then one operation on the services queue
 * stores the result. A shared Computation object carries the inputs, the partial results and the
 * count of running steps, and the callbacks keep it alive. Clearing needs no git and goes straight
 * to the queue. After success either path posts the changeset to the list, provided the pull
 * request has a repository.
 */
#include "VLServicePullRequestManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitChangeset.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitRevisionRange.h"
#include "VLLog.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceResetComputedPullRequestInformationOperation.h"
#include "VLServiceUpdateMissingPullRequestInformationOperation.h"

#include <QRegularExpression>
#include <mutex>

namespace {

using CompletionHandler = VLServicePullRequestManager::CompletionHandler;
using Statistics = VLServiceUpdateMissingPullRequestInformationOperation::Statistics;

// A hash the service or the clone named; only such text ever reaches git.
bool isCommitHash(const QString& text)
{
    // Seven to 64 hex digits: "abc1234" passes, while "abc123" is too short and "main", "HEAD" or
    // an empty string fail on their characters or length. Compiled once, on first use.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{7,64}$"));
    return hex.match(text).hasMatch();
}

// Each git step starts on the main thread, where the history manager lives; its answer comes on a
// worker, and a failure ends the computation with nothing stored. Steps that do not need each
// other's answer run at once: the two hashes, then the count and the changes.
struct Computation {
    std::shared_ptr<VLGitHistoryManager> history;
    ObjectID pullRequestID;
    // Null when the pull request has no repository; the values are then stored without a
    // notification.
    ObjectID serviceRepositoryID;
    // Both hashes start as the records gave them, possibly abbreviated, and are overwritten with
    // the resolved ones. Each is written by its own step and read again only after both steps have
    // ended.
    QString baseHash;
    QString headHash;
    Statistics statistics;
    CompletionHandler completionHandler;
    // Guards the two fields below. The results need no lock of their own: each step writes only
    // its own fields before calling stepEnded(), and the last step to pass the lock sees what the
    // earlier one wrote.
    std::mutex mutex;
    int runningSteps = 0;
    bool failed = false;

    void fail(const ErrorPtr& error) const
    {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("No pull-request statistics: %1")
                         .arg(error ? error->localizedDescription() : QStringLiteral("git gave no answer")));
        if (completionHandler)
            completionHandler(error);
    }
    // One of the steps running at once has ended: the first failure ends the computation; answers
    // whether this was the last of them and all succeeded.
    bool stepEnded(bool succeeded, const ErrorPtr& error)
    {
        // Both answers are decided under the lock but acted on outside it, so the completion
        // handler never runs with the mutex held. If the first of two steps fails, the counter
        // goes from 2 to 1 and fail() runs; the second then brings it to 0 but gets false, because
        // failed stays set, so nothing goes on and the handler is not called twice.
        bool failsNow = false;
        bool allSucceeded = false;
        {
            std::lock_guard lock(mutex);
            failsNow = !succeeded && !failed;
            failed = failed || !succeeded;
            allSucceeded = --runningSteps == 0 && !failed;
        }
        if (failsNow)
            fail(error);
        return allSucceeded;
    }
};

void store(const std::shared_ptr<Computation>& computation)
{
    auto operation = std::make_shared<VLServiceUpdateMissingPullRequestInformationOperation>(
        VLServiceContextManager::sharedManager().backgroundContext(), computation->pullRequestID,
        computation->headHash, computation->statistics);
    // The callback holds the operation weakly, so it does not keep it alive by itself; if the
    // operation is already gone, no notification is posted.
    const std::weak_ptr<VLServiceUpdateMissingPullRequestInformationOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, computation](const ErrorPtr& error) {
            // The caller's handler comes first and gets the error of the store step, null on
            // success. The notification follows only when the operation really changed something.
            if (computation->completionHandler)
                computation->completionHandler(error);
            const auto ended = weakOperation.lock();
            if (!error && ended && !computation->serviceRepositoryID.isNull())
                if (const auto changeset = ended->changeset(); changeset && changeset->hasUpdates())
                    VLServiceNotificationManager::sharedManager()
                        .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(
                            computation->serviceRepositoryID, changeset);
        });
}

void countCommitsAndLoadChangeset(const std::shared_ptr<Computation>& computation)
{
    // Set to the full number before either step starts. Were it raised step by step, a quick first
    // answer could take it from 1 to 0 and store half the statistics.
    computation->runningSteps = 2;
    // In git, base..head names the commits reachable from the head but not from the base, so
    // commits made on the base since the branch point are not counted.
    computation->history->countCommitsForRevisions(
        {computation->baseHash + QStringLiteral("..") + computation->headHash}, {}, std::nullopt,
        [computation](quint64 count, const ErrorPtr& error) {
            computation->statistics.numberOfCommits = qint64(count);
            if (computation->stepEnded(!error, error))
                store(computation);
        });
    computation->history->loadChangesetForRevisionRange(
        VLGitRevisionRange(computation->baseHash, computation->headHash), {}, nullptr,
        [computation](const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr& error) {
            // These fields belong to this callback alone; the one above writes only the commit
            // count, so the two can run at the same time.
            if (changeset && !error) {
                computation->statistics.numberOfChangedFiles = changeset->totalFilesChanged();
                computation->statistics.additions = changeset->totalLinesAdded();
                computation->statistics.deletions = changeset->totalLinesDeleted();
            }
            // No changeset without an error counts as a failure too, so the values are never
            // stored with the file and line counts left out.
            if (computation->stepEnded(changeset && !error, error))
                store(computation);
        });
}

// The full hashes first: a name git would read another way never reaches the queries.
void resolveCommitHashes(const std::shared_ptr<Computation>& computation)
{
    // The counter starts again for this pair of steps. It is reused by the next pair, which begins
    // only once both of these have succeeded.
    computation->runningSteps = 2;
    // The pointers lead into the computation itself; the callback captures the shared pointer as
    // well, so the string it writes to still exists when git answers.
    for (QString* hash : {&computation->baseHash, &computation->headHash})
        computation->history->resolveCommitHashForRevision(
            *hash, [computation, hash](const QString& commitHash, const ErrorPtr& error) {
                // An empty hash counts as a failure even without an error, for instance a commit
                // the clone does not have.
                const bool resolved = !error && !commitHash.isEmpty();
                if (resolved)
                    *hash = commitHash;
                // The answer arrives on a worker, so the next pair of git steps is sent back to
                // the main thread.
                if (computation->stepEnded(resolved, error))
                    MainQueue::async([computation] { countCommitsAndLoadChangeset(computation); });
            });
}

} // namespace

void VLServicePullRequestManager::updateMissingPullRequestInformation(
    const std::shared_ptr<VLServicePullRequest>& servicePullRequest,
    const std::shared_ptr<VLGitRepository>& repository, CompletionHandler completionHandler) const
{
    VL_PARAMETER_ASSERT(servicePullRequest, "servicePullRequest");
    VL_PARAMETER_ASSERT(repository, "repository");
    VL_ASSERT_MAIN_THREAD();
    const auto head = servicePullRequest->branch();
    const auto base = servicePullRequest->baseBranch();
    // The head commit is the one recorded from the service, while the base commit is looked up in
    // the clone. Either may be empty, which the hash check below turns away.
    const QString headHash = head ? head->commitHash() : QString();
    const QString baseHash = base ? base->commitHashInRepository(*repository) : QString();
    // Nothing to compute is not an error: the handler is called at once with null. A log line is
    // written only when a hash is unusable, not when the service delivers the numbers itself.
    if (servicePullRequest->statisticsProvidedByService() || !isCommitHash(headHash) ||
        !isCommitHash(baseHash)) {
        if (!servicePullRequest->statisticsProvidedByService())
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("No pull-request statistics: no local base branch or head commit"));
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    // From here on the work uses object IDs and hash strings, not the records, because later steps
    // run on other threads.
    auto computation = std::make_shared<Computation>();
    computation->history = VLGitHistoryManager::managerWithRepository(repository);
    computation->pullRequestID = servicePullRequest->objectID();
    if (const auto serviceRepository = servicePullRequest->repository())
        computation->serviceRepositoryID = serviceRepository->objectID();
    computation->baseHash = baseHash;
    computation->headHash = headHash;
    computation->completionHandler = std::move(completionHandler);
    resolveCommitHashes(computation);
}

void VLServicePullRequestManager::resetComputedPullRequestInformation(
    const std::shared_ptr<VLServicePullRequest>& servicePullRequest, CompletionHandler completionHandler) const
{
    VL_PARAMETER_ASSERT(servicePullRequest, "servicePullRequest");
    VL_ASSERT_MAIN_THREAD();
    const auto serviceRepository = servicePullRequest->repository();
    // Taken here on the main thread, so the callback need not touch the record. A null ID means
    // that no list is told.
    const ObjectID serviceRepositoryID = serviceRepository ? serviceRepository->objectID() : ObjectID();
    auto operation = std::make_shared<VLServiceResetComputedPullRequestInformationOperation>(
        VLServiceContextManager::sharedManager().backgroundContext(), servicePullRequest->objectID());
    const std::weak_ptr<VLServiceResetComputedPullRequestInformationOperation> weakOperation = operation;
    // Asynchronous: the services queue may be busy with network work the main thread must not wait for.
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, serviceRepositoryID, completionHandler](const ErrorPtr& error) {
            if (completionHandler)
                completionHandler(error);
            const auto ended = weakOperation.lock();
            if (!error && ended && !serviceRepositoryID.isNull())
                if (const auto changeset = ended->changeset(); changeset && changeset->hasUpdates())
                    VLServiceNotificationManager::sharedManager()
                        .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(serviceRepositoryID,
                                                                                             changeset);
        });
}
