/*
 * Runs a checkout of one revision as a working-copy action. Validation comes first, then main()
 * hands the work to the working-tree manager, whose result comes back through
 * mainActionCompletionHandler(). The hooks around that step set progress text, post the start and
 * finish notifications and ask for reloads, and they pass control on to the base class's version.
 * HEAD's earlier position, noted in actionWillStart(), is kept for the closing user notification.
 */
#include "VLGitCheckoutAction.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitHelpers.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"

namespace {

QString shortRevision(const QString& revision)
{
    // A name such as "main" goes through whole; only what isObjectHash() accepts is shortened.
    return VLGitHelpers::isObjectHash(revision) ? VLGitHelpers::makeShortObjectHash(revision) : revision;
}

} // namespace

VLGitCheckoutAction::VLGitCheckoutAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    setActionOptions(VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                     VLGitWorkingCopyActionOptionAutoUpdateSubmodules);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Checkout));
}

// The working copy's state (a redo comes here past no menu item) and the branch's other worktrees,
// which may have changed since: the revision itself was checked where the user chose it.
bool VLGitCheckoutAction::validate(ErrorPtr* error)
{
    VLGitCheckoutActionValidator validator(repository());
    const bool workingCopyIsReady = validator.validateBefore(error);
    // Set only after validateBefore() has run: with an empty revision that call returns before
    // comparing with HEAD, so a revision HEAD is already at is not refused here. The worktree
    // check below does need the name.
    validator.revision = m_revision;
    if (workingCopyIsReady && validator.validateBranchIsNotCheckedOutElsewhere(error))
        return true;
    if (error) {
        const QString name = VLGitHelpers::isValidCommitHash(m_revision)
                                 ? VLGitHelpers::makeShortObjectHash(m_revision)
                                 : m_revision;
        *error = VLAppErrors::titledValidationError(*error, QStringLiteral("Can't Check Out “%1”").arg(name));
    }
    return false;
}

void VLGitCheckoutAction::actionWillStart()
{
    VLGitWorkingCopyAction::actionWillStart();
    // Read before main() moves HEAD, since afterwards the place the user came from could no longer
    // be told from the head record. Without a head branch the member keeps its value.
    if (const auto head = repository()->headBranch())
        m_originalRevision = head->revision();
    setUserInfo({{QString::fromLatin1(VLGitUpdateStatusUserInfoRevisionKey), m_revision}});
}

void VLGitCheckoutAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCheckoutNotification));
}

void VLGitCheckoutAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->checkoutRevision(m_revision, mainActionCompletionHandler());
}

void VLGitCheckoutAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(QStringLiteral("Checking out revision '%1'…").arg(m_revision));
}

void VLGitCheckoutAction::actionDidPerformMainAction()
{
    setProgressMessage(QStringLiteral("Checked out revision"));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitCheckoutAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // An aborted checkout posts the same notification as a finished one, so observers that saw the
    // start also see an end. The reload flags are set before the base class's handler runs.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitCheckoutAction::actionDidFinish()
{
    setProgressMessage(QStringLiteral("Finished checking out revision '%1'").arg(m_revision));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCheckoutNotification));
    deliverUserNotificationWithTitle(QStringLiteral("Checkout Revision Complete"),
                                     QStringLiteral("Moved from \u201c%1\u201d to \u201c%2\u201d")
                                         .arg(shortRevision(m_originalRevision), shortRevision(m_revision)));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
