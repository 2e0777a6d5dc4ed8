/*
 * Finishes a git-flow branch in a chain of asynchronous steps: the version tag check, the checkout
 * of the branch, then the script's run through the manager. The callbacks of the first two return
 * to the main queue before they touch the action, and an error in either ends the chain there.
 * They hold the action weakly, so a pending step does not keep it alive. The tag check also stands
 * before the stash question, so it can run twice in one finish.
 */
#include "VLGitFlowFinishBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitFlowConfig.h"
#include "VLGitFlowFinishFeatureBranchOperation.h"
#include "VLGitFlowFinishReleaseBranchOperation.h"
#include "VLGitFlowManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"

// The name is read from m_branch, which works because m_branch is declared before m_name in the
// class; members are initialized in that order, whatever the order here. The null test only lets
// the initializers get as far as the assertion.
VLGitFlowFinishBranchAction::VLGitFlowFinishBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                         VLGitFlowBranchKind kind,
                                                         std::shared_ptr<VLGitBranch> branch, quint64 options)
    : VLGitWorkingCopyAction(repository)
    , m_kind(kind)
    , m_branch(std::move(branch))
    , m_name(m_branch ? m_branch->gitFlowRefName() : QString())
    , m_options(options)
{
    VL_PARAMETER_ASSERT(m_branch, "branch");
    // Changes left in a stash look lost: they come back on the branch checked out at the end.
    setActionOptions(VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                     VLGitWorkingCopyActionOptionAutoUpdateSubmodules);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Merge));
}

// Has to be called before the script's run begins, since the values are read only then. A
// feature's finish does not read them.
void VLGitFlowFinishBranchAction::setTag(const QString& tagMessage, const QString& gpgKeyFingerprint)
{
    m_tagMessage = tagMessage;
    m_gpgKeyFingerprint = gpgKeyFingerprint;
}

void VLGitFlowFinishBranchAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCheckoutNotification));
}

void VLGitFlowFinishBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Comes before the tag check, so the "Finishing…" message already stands while the check and
    // the checkout run.
    actionWillPerformMainAction();
    // Checked again: the tag may have come while the stash question waited.
    checkVersionTag([this] { checkOutBranch(); });
}

void VLGitFlowFinishBranchAction::actionNeedsAutoStash()
{
    // A refused tag ends the finish before it asks to stash changes it will not touch.
    checkVersionTag([this] { VLGitWorkingCopyAction::actionNeedsAutoStash(); });
}

void VLGitFlowFinishBranchAction::checkVersionTag(std::function<void()> then)
{
    // Nothing will be tagged here, so then() runs at once, within this call. In the other case it
    // runs later, from the main queue.
    if (m_kind == VLGitFlowBranchKind::Feature || (m_options & VLGitFlowFinishReleaseOptionSkipTagging)) {
        then();
        return;
    }
    const auto config = repository()->gitFlowConfig();
    // The prefix "v" and the name "1.2" give the tag "v1.2"; without a configuration the bare name
    // is checked.
    const QString tagName = (config ? config->versionTagPrefix() : QString()) + m_name;
    const std::weak_ptr<VLGitFlowFinishBranchAction> weakSelf =
        std::static_pointer_cast<VLGitFlowFinishBranchAction>(shared_from_this());
    manager<VLGitFlowManager>().checkVersionTag(
        tagName, m_branch->refName(), [weakSelf, then = std::move(then)](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error, then] {
                const auto action = weakSelf.lock();
                // The action may have ended while the check ran, and going on would check out a
                // branch for a finish that is over. The lock also keeps the action alive during
                // then(), whose closure holds a bare pointer to it.
                if (!action || action->isFinished())
                    return;
                if (error)
                    action->actionDidFailToPerformMainActionWithError(error);
                else
                    then();
            });
        });
}

void VLGitFlowFinishBranchAction::checkOutBranch()
{
    const std::weak_ptr<VLGitFlowFinishBranchAction> weakSelf =
        std::static_pointer_cast<VLGitFlowFinishBranchAction>(shared_from_this());
    // The checkout takes the branch's refName(), whereas the script is later given the git-flow
    // name in m_name.
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->checkoutRevision(m_branch->refName(), [weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                const auto action = weakSelf.lock();
                if (!action)
                    return;
                if (error)
                    action->actionDidFailToPerformMainActionWithError(error);
                else
                    action->actionDidPerformCheckoutAction();
            });
        });
}

void VLGitFlowFinishBranchAction::actionDidPerformCheckoutAction()
{
    // The bit that keeps the remote branch is added whatever the caller chose. The options are
    // read by kind: as feature options here, as release options for both a release and a hotfix,
    // which is why the second call also passes the kind.
    if (m_kind == VLGitFlowBranchKind::Feature)
        m_operation = manager<VLGitFlowManager>().finishFeatureBranchWithName(
            m_name, m_options | VLGitFlowFinishFeatureOptionKeepRemote, mainActionCompletionHandler());
    else
        m_operation = manager<VLGitFlowManager>().finishReleaseBranchWithName(
            m_kind, m_name, m_tagMessage, m_gpgKeyFingerprint,
            m_options | VLGitFlowFinishReleaseOptionKeepRemote, mainActionCompletionHandler());
}

bool VLGitFlowFinishBranchAction::cancelMainAction()
{
    // During the tag check and the checkout m_operation is still empty, so there is no script run
    // to cancel yet.
    return VLGitFlowOperation::cancelIfRunning(m_operation);
}

void VLGitFlowFinishBranchAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(QStringLiteral("Finishing %1 branch '%2'…").arg(kindWord(), m_name));
}

void VLGitFlowFinishBranchAction::actionDidPerformMainAction()
{
    setProgressMessage(QStringLiteral("Finished %1 branch").arg(kindWord()));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitFlowFinishBranchAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // Closes the checkout announced in actionDidStart(). Tags are reloaded along with branches and
    // status because a finish can stop halfway, for example after tagging but before the branch is
    // deleted.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadTags(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitFlowFinishBranchAction::actionDidFinish()
{
    setProgressMessage(QStringLiteral("Finished %1 branch '%2'").arg(kindWord(), m_name));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadTags(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
