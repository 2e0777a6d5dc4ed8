/*
 * Brings a pull request's head commit into the repository and checks it out as a local branch. The
 * work has two phases: the names are validated and the head is looked up or fetched first, and
 * after that the base class is handed the completion handler and runs its steps, which lead to
 * main(). main() creates the branch unless the fetch already wrote it, checks it out and reloads
 * the branches. Answers from the managers go through the main queue and hold the action weakly, so
 * the members change on one thread and a late answer cannot keep the action alive. Errors of the
 * first phase end in finishWithoutStarting, later ones in the base class's failure path.
 */
#include "VLGitCheckoutPullRequestAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestForkSource.h"
#include "ZODivRefCommands.h"

#include <QCoreApplication>

namespace {

// Translates with the class name as context. Placeholders such as %1 are still in the result, so
// callers fill them after the translation.
QString text(const char* source)
{
    return QCoreApplication::translate("VLGitCheckoutPullRequestAction", source);
}

} // namespace

VLGitCheckoutPullRequestAction::VLGitCheckoutPullRequestAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount, QString targetRefName,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
    , m_servicePullRequest(std::move(servicePullRequest))
    , m_serviceAccount(std::move(serviceAccount))
    , m_targetRefName(std::move(targetRefName))
{
    // The checks read the members because the parameters have been moved from by now.
    VL_PARAMETER_ASSERT(m_servicePullRequest, "servicePullRequest");
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
    VL_PARAMETER_ASSERT(!m_targetRefName.isEmpty(), "targetRefName");
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Checkout));
}

// The branch HEAD is on must be noted here, before the checkout moves it. With a detached HEAD
// there is no branch and the text stays empty, which actionDidFinish turns into its own wording.
void VLGitCheckoutPullRequestAction::actionWillStart()
{
    VLGitWorkingCopyAction::actionWillStart();
    const auto head = repository()->headBranch();
    m_originalRevision = head ? head->revision() : QString();
    setUserInfo({{QString::fromLatin1(VLGitUpdateStatusUserInfoRevisionKey), m_targetRefName}});
}

// The notification has its counterpart in actionDidAbortWithError and actionDidFinish, which both
// post the finish one.
void VLGitCheckoutPullRequestAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCheckoutNotification));
}

std::function<void(const ErrorPtr&)>
VLGitCheckoutPullRequestAction::continuation(void (VLGitCheckoutPullRequestAction::*next)())
{
    // Needs the action to be owned by a shared_ptr; otherwise this pointer is empty and every
    // answer is dropped.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    return [weakSelf, next](const ErrorPtr& error) {
        MainQueue::async([weakSelf, next, error] {
            // The action is locked on the main queue, not when the answer arrives, so one released
            // in between is simply skipped.
            const auto self = std::static_pointer_cast<VLGitCheckoutPullRequestAction>(weakSelf.lock());
            if (!self)
                return;
            if (error)
                self->actionDidFailToPerformMainActionWithError(error);
            else
                (self.get()->*next)();
        });
    };
}

// Runs twice, before the lookup and again in main(). It changes no state, and on success leaves
// the error untouched and guarantees that branch() is not null.
bool VLGitCheckoutPullRequestAction::validateCheckout(ErrorPtr* error) const
{
    const QString target = QStringLiteral("refs/heads/") + m_targetRefName;
    // The prefix hides a leading dash from the check of the full name, while the later steps pass
    // the bare name. A name such as "-f" reads like an option there, so the dash is tested
    // separately.
    if (m_targetRefName.startsWith(QLatin1Char('-')) || !ZODivRefCommands::isValidFullRefName(target)) {
        ::setError(error, VLServicePullRequestForkSource::errorWithReason(
                              text("\u201c%1\u201d is not a valid branch name.").arg(m_targetRefName)));
        return false;
    }
    // A deleted pull request is treated like one without a head, whatever branch it still carries.
    const auto head = m_servicePullRequest->isDeleted() ? nullptr : m_servicePullRequest->branch();
    if (!head) {
        ::setError(error, VLServicePullRequestForkSource::errorWithReason(
                              text("The pull request has no head branch.")));
        return false;
    }
    // Where the head is fetched from is checked by the fetch, which comes before the stash too: a
    // head that is here already needs no fork, which may have been deleted since.
    return true;
}

// For use while this class still holds the completion handler, that is before
// actionDidFindStartingRevision hands it on. The error is set before the handler is called, so
// that the handler can read it from the action.
void VLGitCheckoutPullRequestAction::finishWithoutStarting(const ErrorPtr& error)
{
    setCompletionHandler(std::move(m_completionHandlerOnceStarted));
    setError(error);
    callCompletionHandler();
    markFinished();
}

void VLGitCheckoutPullRequestAction::performActionWithCompletionHandler(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    // Parked here because the base class must not start its steps yet. Either
    // finishWithoutStarting or actionDidFindStartingRevision takes it out again.
    m_completionHandlerOnceStarted = std::move(completionHandler);
    ErrorPtr error;
    if (!validateCheckout(&error)) {
        finishWithoutStarting(error);
        return;
    }
    // The head is fetched before anything is stashed: a fork that cannot be reached leaves the
    // local changes where they are.
    if (!checkForkDataAvailability())
        performFetchForkData();
}

// True means that a lookup is under way, not that the commit is here: its answer arrives in
// actionDidCheckRevisionAvailability, which may still start the fetch. False means nothing was
// started and the caller has to fetch.
bool VLGitCheckoutPullRequestAction::checkForkDataAvailability()
{
    const QString hash = m_servicePullRequest->branch()->commitHash();
    if (!VLServicePullRequestForkSource::isServiceCommitHash(hash))
        return false;
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    manager<VLGitHistoryManager>().resolveCommitHashForRevision(hash, [weakSelf](const QString& commitHash,
                                                                                 const ErrorPtr& error) {
        // A failed lookup is passed on as an empty hash, since not having the commit is no error
        // but the reason to fetch.
        MainQueue::async([weakSelf, commitHash, error] {
            if (const auto self = std::static_pointer_cast<VLGitCheckoutPullRequestAction>(weakSelf.lock()))
                self->actionDidCheckRevisionAvailability(error ? QString() : commitHash);
        });
    });
    return true;
}

void VLGitCheckoutPullRequestAction::actionDidCheckRevisionAvailability(const QString& resolvedCommitHash)
{
    VL_ASSERT_MAIN_THREAD();
    // An abbreviated hash that names another commit here would check out the wrong one.
    const QString serviceHash = m_servicePullRequest->branch()->commitHash().toLower();
    // The service's hash may be short or in capitals: "ABC1234" accepts a commit starting with
    // "abc1234". An empty answer cannot start with it, so a failed lookup leads to the fetch.
    if (VLGitHelpers::isObjectHash(resolvedCommitHash) && resolvedCommitHash.startsWith(serviceHash))
        actionDidFindStartingRevision(resolvedCommitHash);
    else
        performFetchForkData();
}

void VLGitCheckoutPullRequestAction::performFetchForkData()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    const auto connection =
        VLServicePullRequestForkSource::remoteConnectionForPullRequest(*m_servicePullRequest, &error);
    // The fork ref is the pull request's own and follows a head pushed with force; the target
    // branch is new, and an existing one is never replaced by a fetch.
    const QString forkRefName =
        m_servicePullRequest->isForkedRepository() ? m_servicePullRequest->forkDataRefName() : QString();
    // For the target "feature" and no fork ref this is "refs/heads/feature". main() compares
    // against that same text to learn whether the branch already exists.
    m_fetchDestination =
        forkRefName.isEmpty() ? QStringLiteral("refs/heads/") + m_targetRefName : forkRefName;
    const QString refSpec =
        connection ? VLServicePullRequestForkSource::refSpecForPullRequest(
                         *m_servicePullRequest, m_fetchDestination, !forkRefName.isEmpty(), &error)
                   : QString();
    // Covers both failures at once: without a connection the refspec stays empty, and the error
    // comes from whichever call failed.
    if (refSpec.isEmpty()) {
        finishWithoutStarting(error);
        return;
    }
    // No fork error yet, which marks this as the first attempt.
    fetchForkData(connection, refSpec, nullptr);
}

// The fork error travels with the callback instead of being kept in a member, so each answer knows
// whether it belongs to the first attempt or to the fallback.
void VLGitCheckoutPullRequestAction::fetchForkData(
    const std::shared_ptr<const VLGitRemoteConnection>& connection, const QString& refSpec,
    const ErrorPtr& forkError)
{
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    VLGitRemoteTransferManager::managerWithRepository(repository())
        ->fetchRemoteURL(
            connection, refSpec,
            [weakSelf, forkError](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
                MainQueue::async([weakSelf, forkError, error] {
                    if (const auto self =
                            std::static_pointer_cast<VLGitCheckoutPullRequestAction>(weakSelf.lock()))
                        self->actionDidFetchForkData(error, forkError);
                });
            });
}

void VLGitCheckoutPullRequestAction::actionDidFetchForkData(const ErrorPtr& error, const ErrorPtr& forkError)
{
    VL_ASSERT_MAIN_THREAD();
    // The action may have ended while the fetch ran; going on would finish it a second time.
    if (isFinished())
        return;
    // Both attempts failed. If the fork gave E1 and the fallback E2, E1 is told.
    if (error && forkError) {
        finishWithoutStarting(forkError);
        return;
    }
    if (error) {
        // A fork's branch deleted there, or a fork out of reach, still has its head under the
        // service's ref in the pull request's own repository; the fork's failure is told if that
        // fails too.
        const auto fallback = VLServicePullRequestForkSource::pullRequestRefSourceForForkHead(
            *m_servicePullRequest, m_fetchDestination, true);
        // The fallback is for a head that goes into the fork ref; when the destination is the
        // target branch, the first error is final. Passing the error on also limits the fallback
        // to one, because a second failure meets the check above.
        if (fallback.connection && m_fetchDestination != QStringLiteral("refs/heads/") + m_targetRefName)
            fetchForkData(fallback.connection, fallback.refSpec, error);
        else
            finishWithoutStarting(error);
        return;
    }
    // Set after a fetch from either source.
    m_didFetch = true;
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // The ref is resolved to a commit hash at once, so the branch is later made at this commit
    // even if the ref moves in the meantime.
    manager<VLGitHistoryManager>().resolveCommitHashForRevision(
        m_fetchDestination, [weakSelf](const QString& commitHash, const ErrorPtr& error) {
            MainQueue::async([weakSelf, commitHash, error] {
                const auto self = std::static_pointer_cast<VLGitCheckoutPullRequestAction>(weakSelf.lock());
                if (!self || self->isFinished())
                    return;
                if (error)
                    self->finishWithoutStarting(error);
                else
                    self->actionDidFindStartingRevision(commitHash);
            });
        });
}

// The point where the two phases meet, reached with a local commit or after a fetch. The
// completion handler leaves this class here, so later failures must go through
// actionDidFailToPerformMainActionWithError.
void VLGitCheckoutPullRequestAction::actionDidFindStartingRevision(const QString& commitHash)
{
    VL_ASSERT_MAIN_THREAD();
    m_startingRevision = commitHash;
    VLGitWorkingCopyAction::performActionWithCompletionHandler(std::move(m_completionHandlerOnceStarted));
}

void VLGitCheckoutPullRequestAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto head = m_servicePullRequest->branch();
    ErrorPtr error;
    // The records may have changed while the stash was saved.
    if (!validateCheckout(&error)) {
        actionDidFailToPerformMainActionWithError(error);
        return;
    }
    // Set after the second validation, so it stays false when that one fails and nothing has been
    // touched.
    m_hasStartedCheckout = true;
    // Recorded for the accessors; what gets checked out depends on the target name alone.
    m_localBranch = head->localBranchThatTracksCorrectRemoteBranchInRepository(*repository());
    m_remoteBranch = head->remoteBranchInRepository(*repository());
    // The fetch wrote the target branch itself, so creating it again would fail. When the commit
    // was already local, the destination is empty, the comparison fails and the branch is created.
    if (m_fetchDestination == QStringLiteral("refs/heads/") + m_targetRefName)
        performCheckoutTargetRef();
    else
        performCreateBranchWithStartingRevision(m_startingRevision);
}

void VLGitCheckoutPullRequestAction::performCreateBranchWithStartingRevision(const QString& commitHash)
{
    const auto next = continuation(&VLGitCheckoutPullRequestAction::actionDidCreateAndTrackBranch);
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    manager<VLGitBranchManager>().createBranchWithName(
        m_targetRefName, commitHash, 0, [weakSelf, next](const QString&, const ErrorPtr& error) {
            // This block is queued before next() queues its own, so the flag is set by the time
            // the following step runs. It stays false when the fetch made the branch.
            if (!error)
                MainQueue::async([weakSelf] {
                    if (const auto self =
                            std::static_pointer_cast<VLGitCheckoutPullRequestAction>(weakSelf.lock()))
                        self->m_didCreateBranch = true;
                });
            next(error);
        });
}

void VLGitCheckoutPullRequestAction::actionDidCreateAndTrackBranch()
{
    performCheckoutTargetRef();
}

void VLGitCheckoutPullRequestAction::performCheckoutTargetRef()
{
    // Announced before the test of HEAD, so the main action is also announced when no checkout
    // turns out to be needed.
    actionWillPerformMainAction();
    // Only the new branch itself counts as checked out: a branch HEAD is on that tracks the head
    // may be behind it, and staying there would leave the pull request unchecked out.
    const auto head = repository()->headBranch();
    // HEAD is already on the target branch, so the checkout is skipped but the branches are still
    // reloaded.
    if (head && head->refName() == m_targetRefName) {
        actionDidCheckoutTargetRef();
        return;
    }
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->checkoutRevision(m_targetRefName,
                           continuation(&VLGitCheckoutPullRequestAction::actionDidCheckoutTargetRef));
}

// Success is reported after the reload, so that observers find the new branch in the list. An
// error of the reload goes through the same failure path as one of the checkout.
void VLGitCheckoutPullRequestAction::actionDidCheckoutTargetRef()
{
    manager<VLGitBranchManager>().reloadWithCompletionHandler(
        continuation(&VLGitCheckoutPullRequestAction::actionDidReloadBranches));
}

void VLGitCheckoutPullRequestAction::actionDidReloadBranches()
{
    actionDidPerformMainAction();
}

void VLGitCheckoutPullRequestAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(text("Checking out revision '%1'\u2026").arg(m_targetRefName));
}

void VLGitCheckoutPullRequestAction::actionDidPerformMainAction()
{
    setProgressMessage(text("Checked out revision"));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

// A failure can come after the branch was created, for instance when the checkout itself is
// refused, so branches and status are marked for reloading here as well. Both marks are set before
// the base class carries on.
void VLGitCheckoutPullRequestAction::actionDidAbortWithError(const ErrorPtr& error)
{
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitCheckoutPullRequestAction::actionDidFinish()
{
    setProgressMessage(text("Finished checking out revision '%1'").arg(m_targetRefName));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    // A full hash is shortened, an empty revision becomes "detached HEAD", and a branch name such
    // as "main" is shown as it is.
    const QString from = VLGitHelpers::isObjectHash(m_originalRevision)
                             ? VLGitHelpers::makeShortObjectHash(m_originalRevision)
                         : m_originalRevision.isEmpty() ? text("detached HEAD")
                                                        : m_originalRevision;
    // Both names go into one arg() call, which replaces the placeholders in a single pass. With
    // two chained calls, a "%2" inside the first branch name would be replaced too.
    deliverUserNotificationWithTitle(
        text("Checkout Revision Complete"),
        text("Moved from \u201c%1\u201d to \u201c%2\u201d").arg(from, m_targetRefName));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
