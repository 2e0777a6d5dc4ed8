/*
 * Brings a local branch into line with a remote branch and checks it out, as a chain of
 * asynchronous manager calls. main() picks the entry point: create the branch, go straight to the
 * checkout, or replace the upstream first. The steps are joined by continuation(), which returns
 * to the main queue and ends the chain on an error. After the checkout the branches are reloaded
 * before the main action counts as performed, while a refused checkout goes through
 * putBackUpstreamAndFailWithError().
 */
#include "VLGitCheckoutRemoteBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"

namespace {

// Called while the base class is being initialized, before this class has members of its own. A
// missing remote branch or remote gives a null repository instead of a dereferenced null pointer.
std::shared_ptr<VLGitRepository>
repositoryOfRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    VL_PARAMETER_ASSERT(remoteBranch, "remoteBranch");
    const auto remote = remoteBranch ? remoteBranch->remote() : nullptr;
    return remote ? remote->repository() : nullptr;
}

} // namespace

VLGitCheckoutRemoteBranchAction::VLGitCheckoutRemoteBranchAction(
    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch, QString localRefName)
    : VLGitWorkingCopyAction(repositoryOfRemoteBranch(remoteBranch))
    , m_remoteBranchFullRefName(remoteBranch ? remoteBranch->fullRefName() : QString())
    , m_remoteBranchRefName(remoteBranch ? remoteBranch->refName() : QString())
    , m_localRefName(std::move(localRefName))
    , m_isOfSVNRemote(remoteBranch && remoteBranch->isOfSVNRemote())
{
    VL_PARAMETER_ASSERT(!m_localRefName.isEmpty(), "localRefName");
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Checkout));
}

void VLGitCheckoutRemoteBranchAction::actionWillStart()
{
    VLGitWorkingCopyAction::actionWillStart();
    setUserInfo({{QString::fromLatin1(VLGitUpdateStatusUserInfoRevisionKey), m_localRefName}});
}

void VLGitCheckoutRemoteBranchAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    // A checkout, not a merge: the views that follow checkouts must see this one.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCheckoutNotification));
}

std::function<void(const ErrorPtr&)>
VLGitCheckoutRemoteBranchAction::continuation(void (VLGitCheckoutRemoteBranchAction::*next)())
{
    // The returned function holds a strong reference, so the action lives until the manager
    // answers. It may be called from another thread: both the failure and the next step are queued
    // on the main queue, where the action's state is changed.
    const auto self = std::static_pointer_cast<VLGitCheckoutRemoteBranchAction>(shared_from_this());
    return [self, next](const ErrorPtr& error) {
        MainQueue::async([self, next, error] {
            if (error)
                self->actionDidFailToPerformMainActionWithError(error);
            else
                (self.get()->*next)();
        });
    };
}

void VLGitCheckoutRemoteBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    const auto branch = repository()->branchForRefName(m_localRefName);
    if (!branch) {
        auto created = continuation(&VLGitCheckoutRemoteBranchAction::actionDidCreateAndTrackBranch);
        const auto self = std::static_pointer_cast<VLGitCheckoutRemoteBranchAction>(shared_from_this());
        manager<VLGitBranchManager>().createBranchWithName(
            m_localRefName, m_remoteBranchFullRefName,
            m_isOfSVNRemote ? 0u : VLGitBranchManager::CreateBranchOptionTrack,
            [self, created](const QString&, const ErrorPtr& error) {
                // Queued ahead of the block that created(error) queues, so that the flag is set
                // before the next step runs. It stays false when creation fails or the branch
                // already existed.
                if (!error)
                    MainQueue::async([self] { self->m_didCreateBranch = true; });
                created(error);
            });
        return;
    }
    const auto tracked = branch->allTrackedRefs();
    // Compared by full ref name against every tracked ref, so a branch that tracks several refs
    // qualifies when one of them is this remote branch.
    const bool tracksRemoteBranch = std::any_of(tracked.cbegin(), tracked.cend(), [this](const auto& ref) {
        return ref->fullRefName() == m_remoteBranchFullRefName;
    });
    // No upstream is changed on this path, so m_replacedUpstreamEntries stays unset and a refused
    // checkout has nothing to put back.
    if (tracksRemoteBranch || m_isOfSVNRemote) {
        actionDidCreateAndTrackBranch();
        return;
    }
    // Taken away first, so that a refused checkout can write them back exactly; git refuses to take
    // away settings a branch does not have.
    if (!branch->isTracking() && !branch->isUpstreamGone()) {
        // An empty list is not the same as no value: it records that the branch had no upstream,
        // so that after a refused checkout the new one is removed and nothing is written in its
        // place.
        m_replacedUpstreamEntries = QList<std::pair<QString, QString>>();
        replaceUpstream();
        return;
    }
    const auto self = std::static_pointer_cast<VLGitCheckoutRemoteBranchAction>(shared_from_this());
    const auto replaced = continuation(&VLGitCheckoutRemoteBranchAction::replaceUpstream);
    // A gone upstream comes this way too: its settings still exist though the ref does not, and
    // they must be taken away and remembered like those of a live one.
    manager<VLGitBranchManager>().unsetUpstreamForBranchWithRefName(
        m_localRefName,
        [self, replaced](const QList<std::pair<QString, QString>>& entries, const ErrorPtr& error) {
            // The removed settings are queued for storing before replaced(error) queues the next
            // step, so they are in place by the time setUpstream() is called.
            MainQueue::async([self, entries] { self->m_replacedUpstreamEntries = entries; });
            replaced(error);
        });
}

void VLGitCheckoutRemoteBranchAction::replaceUpstream()
{
    manager<VLGitBranchManager>().setUpstream(
        m_remoteBranchFullRefName, m_localRefName,
        continuation(&VLGitCheckoutRemoteBranchAction::actionDidCreateAndTrackBranch));
}

void VLGitCheckoutRemoteBranchAction::actionDidCreateAndTrackBranch()
{
    const auto self = std::static_pointer_cast<VLGitCheckoutRemoteBranchAction>(shared_from_this());
    const auto checkedOut = continuation(&VLGitCheckoutRemoteBranchAction::actionDidCheckoutBranch);
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->checkoutRevision(m_localRefName, [self, checkedOut](const ErrorPtr& error) {
            // The failure is not left to continuation(), which would fail the action at once; the
            // upstream has to be restored first.
            if (error)
                MainQueue::async([self, error] { self->putBackUpstreamAndFailWithError(error); });
            else
                checkedOut(error);
        });
}

void VLGitCheckoutRemoteBranchAction::putBackUpstreamAndFailWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // No value means the action left the upstream settings alone: the branch was just created,
    // already tracked the ref, or belongs to git-svn.
    if (!m_replacedUpstreamEntries) {
        actionDidFailToPerformMainActionWithError(error);
        return;
    }
    // Put back whatever comes of it: the checkout's refusal is what the user reads.
    const auto self = std::static_pointer_cast<VLGitCheckoutRemoteBranchAction>(shared_from_this());
    // The new upstream is removed before the old entries are written, so the two do not mix. This
    // callback ignores its own error and carries on with the restoration.
    manager<VLGitBranchManager>().unsetUpstreamForBranchWithRefName(
        m_localRefName, [self, error](const QList<std::pair<QString, QString>>&, const ErrorPtr&) {
            MainQueue::async([self, error] {
                // The unnamed parameter is the outcome of the restoration and is dropped; the
                // captured error from the checkout is the one reported.
                const auto fail = [self, error](const ErrorPtr&) {
                    MainQueue::async(
                        [self, error] { self->actionDidFailToPerformMainActionWithError(error); });
                };
                // With no earlier entries the removal above has already restored the former state.
                if (self->m_replacedUpstreamEntries->isEmpty())
                    fail(nullptr);
                else
                    self->manager<VLGitBranchManager>().restoreUpstreamEntries(
                        self->m_localRefName, *self->m_replacedUpstreamEntries, fail);
            });
        });
}

void VLGitCheckoutRemoteBranchAction::actionDidCheckoutBranch()
{
    // The branch records are read again first, so that later steps find the new branch, its
    // upstream and the moved HEAD.
    manager<VLGitBranchManager>().reloadWithCompletionHandler(
        continuation(&VLGitCheckoutRemoteBranchAction::actionDidPerformMainAction));
}

void VLGitCheckoutRemoteBranchAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(QStringLiteral("Checking out remote branch '%1'…").arg(m_remoteBranchRefName));
}

void VLGitCheckoutRemoteBranchAction::actionDidPerformMainAction()
{
    setProgressMessage(QStringLiteral("Successfully checked out remote branch."));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitCheckoutRemoteBranchAction::actionDidAbortWithError(const ErrorPtr& error)
{
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitCheckoutRemoteBranchAction::actionDidFinish()
{
    setProgressMessage(QStringLiteral("Finished checking out remote branch '%1'").arg(m_remoteBranchRefName));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    deliverUserNotificationWithTitle(QStringLiteral("Checkout Remote Branch Complete"),
                                     QStringLiteral("Checked out \u201c%1\u201d").arg(m_remoteBranchRefName));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
