/*
 * Runs the start of a git-flow branch as a working copy action: main() hands the kind, name and
 * starting point to the git-flow manager, and the completion handler passed along carries the
 * outcome back into the action. The hooks around it extend those of the base class with progress
 * texts, a pair of checkout notifications and the reload flags. The running operation is held
 * weakly, just so that a cancel can reach it.
 */
#include "VLGitFlowCreateBranchAction.h"

#include "Assert.h"
#include "VLGitFlowConfig.h"
#include "VLGitFlowCreateBranchActionValidator.h"
#include "VLGitFlowManager.h"
#include "VLGitFlowOperation.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

VLGitFlowCreateBranchAction::VLGitFlowCreateBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                         VLGitFlowBranchKind kind, QString name,
                                                         QString startingPoint)
    : VLGitWorkingCopyAction(repository)
    , m_kind(kind)
    , m_name(std::move(name))
    , m_startingPoint(std::move(startingPoint))
{
    // Changes left in a stash look lost: they come back on the branch checked out at the end.
    setActionOptions(VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                     VLGitWorkingCopyActionOptionAutoUpdateSubmodules);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Checkout));
}

void VLGitFlowCreateBranchAction::actionWillStart()
{
    VLGitWorkingCopyAction::actionWillStart();
    // The working copy's progress names the branch the script checks out.
    const auto config = repository()->gitFlowConfig();
    // Without a configuration the prefix is empty and the name is shown alone; with the prefix
    // "feature/" and the name "login" the progress names "feature/login".
    const QString prefix =
        config ? VLGitFlowCreateBranchActionValidator::branchPrefix(*config, m_kind) : QString();
    setUserInfo({{QString::fromLatin1(VLGitUpdateStatusUserInfoRevisionKey), prefix + m_name}});
}

void VLGitFlowCreateBranchAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCheckoutNotification));
}

void VLGitFlowCreateBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    // The name goes without its prefix, unlike the one shown in the progress.
    m_operation = manager<VLGitFlowManager>().createBranchWithName(m_kind, m_name, m_startingPoint, 0,
                                                                   mainActionCompletionHandler());
}

bool VLGitFlowCreateBranchAction::cancelMainAction()
{
    return VLGitFlowOperation::cancelIfRunning(m_operation);
}

void VLGitFlowCreateBranchAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(QStringLiteral("Creating %1 branch '%2'…").arg(gitFlowBranchKindWord(m_kind), m_name));
}

void VLGitFlowCreateBranchAction::actionDidPerformMainAction()
{
    setProgressMessage(QStringLiteral("Created %1 branch").arg(gitFlowBranchKindWord(m_kind)));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitFlowCreateBranchAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // Ends what actionDidStart() announced, so that listeners are not left with a checkout that
    // never finishes. The reloads are needed after a failure too: the script may have created or
    // checked out the branch before it stopped.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitFlowCreateBranchAction::actionDidFinish()
{
    setProgressMessage(QStringLiteral("Created %1 branch '%2'").arg(gitFlowBranchKindWord(m_kind), m_name));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    // Set before the base class is called, so that the flags are in place for whatever it does at
    // the end.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
