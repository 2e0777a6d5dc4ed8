/*
 * Runs one history rewrite as a working copy action, from the start notification through progress
 * messages to the finish notification. main works on the main thread and hands the rewrite to a
 * manager, whose handler comes back on a worker thread and hops to the main queue before it
 * touches the action. The outcome then goes to the base class as success or failure, and both
 * endings post the finish notification and ask for a reload of branches and working tree status.
 */
#include "VLGitRewriteRevisionsAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRewriteManager.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLGitRewriteRevisionsAction", source);
}

// The messages while it runs and once it finished.
std::pair<QString, QString> progressMessages(VLGitRewriteKind kind)
{
    switch (kind) {
    case VLGitRewriteKind::Delete:
        return {text("Deleting revisions…"), text("Finished deleting revisions.")};
    case VLGitRewriteKind::Edit:
        return {text("Editing revision…"), text("Stopped at the revision for editing.")};
    case VLGitRewriteKind::Amend:
        return {text("Amending revision…"), text("Finished amending revision.")};
    case VLGitRewriteKind::Move:
        return {text("Moving revisions…"), text("Finished moving revisions.")};
    case VLGitRewriteKind::Squash:
        return {text("Squashing revisions…"), text("Finished squashing revisions.")};
    case VLGitRewriteKind::Fixup:
        return {text("Fixing up revisions…"), text("Finished fixing up revisions.")};
    case VLGitRewriteKind::RebaseOnto:
        return {text("Rebasing revisions…"), text("Finished rebasing revisions.")};
    }
    // Reached only by a value outside the enumerators; both messages are then null strings.
    return {};
}

} // namespace

VLGitRewriteRevisionsAction::VLGitRewriteRevisionsAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    setActionOptions(0);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Rebase));
}

VLGitRewriteRevisionsAction::~VLGitRewriteRevisionsAction() = default;

void VLGitRewriteRevisionsAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartMergeNotification));
}

void VLGitRewriteRevisionsAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Set before the rewrite is queued, so that isCancellable already answers false while it waits
    // and runs.
    m_isRewriting = true;
    actionWillPerformMainAction();
    setProgressMessage(progressMessages(m_rewrite.kind).first);
    m_manager = VLGitRewriteManager::managerWithRepository(repository());
    // The handler holds a strong reference, so the action lives until the rewrite has reported
    // back, even if its owner lets go of it earlier.
    const auto self = std::static_pointer_cast<VLGitRewriteRevisionsAction>(shared_from_this());
    m_manager->rewriteRevisions(m_rewrite, [self](const QString& originalHeadCommitHash,
                                                  const QString& headCommitHash, const ErrorPtr& error) {
        // The members are read and written on the main thread only, so the results travel there by
        // value.
        MainQueue::async([self, originalHeadCommitHash, headCommitHash, error] {
            self->m_originalHeadCommitHash = originalHeadCommitHash;
            self->m_headCommitHash = headCommitHash;
            // Cleared before the base class hears of the outcome, so whatever it triggers sees the
            // action as no longer rewriting.
            self->m_isRewriting = false;
            if (error)
                self->actionDidFailToPerformMainActionWithError(error);
            else
                self->actionDidPerformMainAction();
        });
    });
}

bool VLGitRewriteRevisionsAction::createsLeaseValueDespiteError() const
{
    // The null check has to come first, since the error is dereferenced for the second test.
    return error() && VLGitErrors::isGitMergeConflictError(*error());
}

void VLGitRewriteRevisionsAction::actionDidFinish()
{
    // For an edit, finishing means that git stands at the chosen commit, as its message says.
    setProgressMessage(progressMessages(m_rewrite.kind).second);
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification));
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitRewriteRevisionsAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // The start was announced as a merge, so a failed run has to announce the end too, or
    // observers would go on waiting for it.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification));
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}
