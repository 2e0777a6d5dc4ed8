/*
 * Does the bookkeeping around an action on a repository: the bits of the reload that follows, the
 * handler that ends the action and the lease stored on its way out. The constructor captures the
 * head branch and its upstream commit. When the action finishes, or aborts in a subclass that
 * wants a lease despite errors, createLeaseValue stores that snapshot first and finalizeAction
 * runs afterwards. Without a lease step, a finish goes on to the base class and an abort finalizes
 * directly.
 */
#include "VLGitAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefsManaging.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"

VLGitAction::VLGitAction(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_context(repository ? repository->managedObjectContext() : nullptr)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    // Taken before main changes anything, so that it names the state the user last saw.
    if (m_repository)
        if (const auto head = m_repository->headBranch()) {
            m_headBranchRefName = head->refName();
            // A head branch without a tracked ref leaves both lease fields empty, and
            // createLeaseValue then skips the store.
            if (const auto tracked = head->trackedRef()) {
                m_leaseRefName = tracked->fullRefName();
                m_leaseCommitHash = tracked->commitHash();
            }
        }
}

VLGitAction::~VLGitAction() = default;

qint64 VLGitAction::reloadOptions() const
{
    using Option = VLGitReloadRepositoryOption;
    const std::pair<bool, Option> flags[] = {
        {m_needsReloadRepositoryInfo, Option::RepositoryInfo},
        {m_needsReloadBranches, Option::Branches},
        {m_needsReloadTags, Option::Tags},
        {m_needsReloadRemotes, Option::Remotes},
        {m_needsReloadStashes, Option::Stashes},
        {m_needsReloadSubmodules, Option::Submodules},
        {m_needsReloadWorkingTreeStatus, Option::WorkingTreeStatus},
    };
    // Every set flag adds its own bit: branches and tags give 2 | 4 = 6. No flags give 0, for
    // which the action controller starts no reload.
    qint64 options = 0;
    for (const auto& [needed, option] : flags)
        if (needed)
            options |= qint64(option);
    return options;
}

VLAction::CompletionHandler VLGitAction::actionEndingHandler()
{
    // shared_from_this needs the action to be owned by a shared_ptr already, so this cannot be
    // called from a constructor.
    return [self = std::static_pointer_cast<VLGitAction>(shared_from_this())](const ErrorPtr& error) {
        if (error)
            self->actionDidFailWithError(error);
        else
            self->actionDidFinish();
    };
}

VLGitRepositoryManager& VLGitAction::repositoryManager()
{
    if (!m_repositoryManager)
        m_repositoryManager = std::make_unique<VLGitRepositoryManager>();
    return *m_repositoryManager;
}

void VLGitAction::deliverUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                                   const QString& informativeText)
{
    if (const auto delegate = notificationDelegate())
        delegate->deliverUserNotificationWithTitle(title, subtitle, informativeText, {});
}

void VLGitAction::postNotificationWithName(const QString& name, const QVariantMap& userInfo) const
{
    VLGitNotificationManager::sharedManager().postNotificationWithName(
        name, m_repository ? m_repository->objectID() : ObjectID(), userInfo);
}

void VLGitAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    // On the lease path the base class's actionDidFinish is not called; the action ends in
    // finalizeAction once the lease step has answered.
    if (createsLeaseValue()) {
        createLeaseValue();
        return;
    }
    VLAction::actionDidFinish();
}

void VLGitAction::actionDidAbortWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // The error is set first because finalizing may come later, after the asynchronous lease step.
    // A null error never creates a lease here, even if the subclass asks for one.
    setError(error);
    if (error && createsLeaseValue() && createsLeaseValueDespiteError()) {
        createLeaseValue();
        return;
    }
    finalizeAction();
}

void VLGitAction::createLeaseValue()
{
    VL_ASSERT_MAIN_THREAD();
    // Without the refs area the lease has nowhere to go, which only weakens a later push with lease.
    const auto refs = VLGitRefsManaging::refsForRepository(m_repository);
    // This path must still go through the final step, since a plain return would leave the action
    // without its finalizeAction call.
    if (m_headBranchRefName.isEmpty() || m_leaseRefName.isEmpty() || m_leaseCommitHash.isEmpty() || !refs) {
        actionDidCreateLeaseValueWithRefName(m_leaseRefName, m_leaseCommitHash);
        return;
    }
    const auto self = std::static_pointer_cast<VLGitAction>(shared_from_this());
    // A lease that could not be stored only weakens a later push with lease; the action's own
    // outcome stands.
    refs->setLeaseCommitHash(m_leaseCommitHash, m_leaseRefName, m_headBranchRefName, [self](const ErrorPtr&) {
        // The final step asserts the main thread, so the answer is moved there whichever thread it
        // arrives on.
        MainQueue::async([self] {
            self->actionDidCreateLeaseValueWithRefName(self->m_leaseRefName, self->m_leaseCommitHash);
        });
    });
}

void VLGitAction::actionDidCreateLeaseValueWithRefName(const QString&, const QString&)
{
    VL_ASSERT_MAIN_THREAD();
    finalizeAction();
}
