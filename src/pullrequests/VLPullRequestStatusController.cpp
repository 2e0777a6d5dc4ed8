/*
 * Works out one state per reload and reports it to the delegate through finish. reload does the
 * checks that need only the local records, checkHeadBranchData looks for the head commit, and
 * computeMergeability tries the merge; the state travels by value from one to the next, gathering
 * flags. The two questions to git run as tasks of a background session, and their answers return
 * to the main thread, where they count only if their task is still valid. Starting a reload or
 * cancelling makes older answers void.
 */
#include "VLPullRequestStatusController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLBackgroundTask.h"
#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"
#include "VLLog.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestStatusControllerDelegate.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"

#include <QRegularExpression>

namespace {

constexpr char HeadDataTask[] = "kPullRequestsDetailControllerCheckHeadBranchDataAvailabilityBackgroundTask";
constexpr char MergeabilityTask[] = "kPullRequestsDetailControllerComputeMergeabilityBackgroundTask";

// Findings are ordinary results, so they are written only with detailed logging on. A merge that
// could not be tried bypasses this function and is logged regardless.
void logFinding(const QString& message)
{
    if (VLLog::isDetailedLoggingEnabled())
        VLLog::write(VLLog::Category::Default, QStringLiteral("VLPullRequestStatusController: ") + message);
}

} // namespace

// The checks dereference the repository without testing it, so it must be given here.
VLPullRequestStatusController::VLPullRequestStatusController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_ASSERT(m_repository, "Invalid parameter not satisfying: repository");
}

VLPullRequestStatusController::~VLPullRequestStatusController() = default;

// "abc123" is too short with its six digits, while "abc1234" passes, as do full SHA-1 (40 digits)
// and SHA-256 (64 digits) hashes.
bool VLPullRequestStatusController::isCommitHash(const QString& text)
{
    static const QRegularExpression hash(QStringLiteral("^[0-9a-fA-F]{7,64}$"));
    return hash.match(text).hasMatch();
}

// Only the service's hash may be the shorter one: a local "abc1234def..." matches "abc1234" from
// the service, but a local "abc1234" does not match a longer hash from there. Two empty hashes do
// not match, since a missing hash proves nothing.
bool VLPullRequestStatusController::hashesMatch(const QString& localHash, const QString& serviceHash)
{
    if (localHash.isEmpty() || serviceHash.isEmpty())
        return false;
    return localHash.compare(serviceHash, Qt::CaseInsensitive) == 0 ||
           (serviceHash.size() >= 7 && localHash.startsWith(serviceHash, Qt::CaseInsensitive));
}

// Restarting the session invalidates the tasks handed out so far, so a late answer fails
// validateTask and is dropped. The state is left alone; reload clears it separately.
void VLPullRequestStatusController::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    m_backgroundSession.restartSession();
}

// When a check settles the matter at once, the delegate is called before this method returns.
// Otherwise state() stays empty until the background answers are in.
void VLPullRequestStatusController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    reset();
    VLPullRequestStatusControllerState state;
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    // Without a pull request or one of its branches there is nothing to compare, which is reported
    // as fine and not as missing data.
    if (!m_pullRequest || !head || !base) {
        state.type = VLPullRequestStatusControllerState::Fine;
        finish(state);
        return;
    }
    // Tracking.
    const auto localBranch = m_repository->branchForRefName(head->refName());
    // An untracked head is only noted and does not stop the chain. The flag goes along with the
    // state, so it can appear together with any type set further on except unpushed commits, which
    // need a local branch.
    state.headBranchUntracked = !localBranch;
    if (state.headBranchUntracked)
        logFinding(QStringLiteral("The head branch '%1' is untracked.").arg(head->refName()));
    // Unpushed commits come first: they are the user's to push whatever else is missing.
    if (localBranch && localBranch->ahead() != 0) {
        logFinding(QStringLiteral("The head branch '%1' has unpushed commits.").arg(head->refName()));
        state.type = VLPullRequestStatusControllerState::UnpushedCommits;
        finish(state);
        return;
    }
    // The merge check needs a local commit of the base, so there is no point in asking about the
    // head without this branch.
    if (!base->remoteBranchInRepository(*m_repository)) {
        logFinding(QStringLiteral("The base branch '%1' was not found in the local repository.").arg(base->refName()));
        state.baseBranchMissing = true;
        state.type = VLPullRequestStatusControllerState::DataMissing;
        finish(state);
        return;
    }
    // The default for the rest of the chain: later steps change the type only when they find
    // something, so ending early there leaves it fine.
    state.type = VLPullRequestStatusControllerState::Fine;
    checkHeadBranchData(state);
}

// Called from reload, which has made sure that the pull request and its head exist.
void VLPullRequestStatusController::checkHeadBranchData(VLPullRequestStatusControllerState state)
{
    const auto head = m_pullRequest->branch();
    const QString serviceHash = head->commitHash();
    if (!isCommitHash(serviceHash)) {
        logFinding(QStringLiteral("The commit hash for the head branch is missing in the API model."));
        state.headCommitHashMissing = true;
        state.type = VLPullRequestStatusControllerState::DataMissing;
        finish(state);
        return;
    }
    // A remote branch here settles the question without asking git. When its hash differs, the
    // local copy is not at the commit the service names, and the chain ends even if that commit
    // exists elsewhere in the repository.
    if (const auto remoteBranch = head->remoteBranchInRepository(*m_repository)) {
        if (hashesMatch(remoteBranch->commitHash(), serviceHash)) {
            computeMergeability(state);
            return;
        }
        logFinding(QStringLiteral("The local commit hash '%1' of '%2' does not match the hash '%3' from the API model.")
                       .arg(remoteBranch->commitHash(), remoteBranch->refName(), serviceHash));
        state.headCommitHashNotMatching = true;
        state.type = VLPullRequestStatusControllerState::DataMissing;
        finish(state);
        return;
    }
    // No remote branch tracks the head, as with a fork, but its commit may have been fetched under
    // another ref, so git is asked for the commit itself.
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(HeadDataTask));
    m_backgroundSession.addTask(task);
    // The controller may be gone by the time git answers. It alone owns the flag behind this weak
    // pointer, so the pointer expires with it and tells the callback whether self can still be
    // used.
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->existsCommitWithRevision(serviceHash, [self, alive, task, state, serviceHash](bool exists, const ErrorPtr&) {
            // The session and the state belong to the main thread, so nothing of the controller is
            // touched before this hop.
            MainQueue::async([self, alive, task, state, serviceHash, exists]() mutable {
                // The order matters: validateTask goes through self, which must not be used once
                // the flag has expired.
                if (alive.expired() || !self->m_backgroundSession.validateTask(task))
                    return;
                // Removed before the chain goes on, so that isLoading no longer counts this task
                // when the delegate is told.
                self->m_backgroundSession.removeTask(task);
                if (!exists) {
                    logFinding(QStringLiteral("The head branch commit '%1' was not found in the local repository.")
                                   .arg(serviceHash));
                    state.headCommitObjectNotFound = true;
                    state.type = VLPullRequestStatusControllerState::DataMissing;
                    self->finish(state);
                    return;
                }
                self->computeMergeability(state);
            });
        });
}

void VLPullRequestStatusController::computeMergeability(VLPullRequestStatusControllerState state)
{
    // The record can be deleted while the commit lookup runs. The chain then ends without a
    // result: state() stays empty and the delegate is not called.
    if (!m_pullRequest || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return;
    const QString headHash = m_pullRequest->branch()->commitHash();
    const QString baseHash = m_pullRequest->baseBranch()->commitHashInRepository(*m_repository);
    // Without two usable hashes the merge cannot be tried, and the state goes out with the type it
    // came with, which is fine.
    if (!isCommitHash(headHash) || !isCommitHash(baseHash)) {
        finish(state);
        return;
    }
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(MergeabilityTask));
    m_backgroundSession.addTask(task);
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    // Serves the log messages only; the merge itself is given hashes. It is read now because the
    // records may have changed when the answer arrives.
    const QString baseRefName = m_pullRequest->baseBranch()->matchingRefNameInRepository(*m_repository);
    VLGitWorkingTreeManager(m_repository)
        .canMergeRevision(headHash, baseHash,
                          [self, alive, task, state, headHash, baseRefName](bool canMerge, const ErrorPtr& error) {
                              // Same pattern as the commit lookup: back to the main thread, then
                              // the lifetime test, then the task test. The lambda is mutable
                              // because it changes its own copy of the state.
                              MainQueue::async([self, alive, task, state, headHash, baseRefName, canMerge,
                                                error]() mutable {
                                  if (alive.expired() || !self->m_backgroundSession.validateTask(task))
                                      return;
                                  self->m_backgroundSession.removeTask(task);
                                  // The error is tested first, because canMerge says nothing about
                                  // a conflict when the merge was not tried.
                                  if (error) {
                                      // A merge git could not try (no merge base in a shallow clone,
                                      // say) is no conflict the user could resolve.
                                      VLLog::write(VLLog::Category::Default,
                                                   QStringLiteral("VLPullRequestStatusController: Merging '%1' into "
                                                                  "'%2' could not be checked: %3")
                                                       .arg(headHash, baseRefName, error->localizedDescription()));
                                      state.type = VLPullRequestStatusControllerState::Fine;
                                  } else if (!canMerge) {
                                      logFinding(QStringLiteral("Merging '%1' into '%2' leads to a merge conflict.")
                                                     .arg(headHash, baseRefName));
                                      state.type = VLPullRequestStatusControllerState::Conflict;
                                  }
                                  self->finish(state);
                              });
                          });
}

// The single place where a result is stored and announced. The state is stored first, so the
// delegate can read it from the controller it is handed.
void VLPullRequestStatusController::finish(VLPullRequestStatusControllerState state)
{
    VL_ASSERT_MAIN_THREAD();
    // A finished reload must not look like one that never ran.
    if (state.type == VLPullRequestStatusControllerState::NotComputed)
        state.type = VLPullRequestStatusControllerState::Fine;
    m_state = state;
    if (m_delegate)
        m_delegate->pullRequestStatusControllerDidUpdateState(*this);
}
