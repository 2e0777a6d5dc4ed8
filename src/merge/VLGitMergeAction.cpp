/*
 * Merges a revision into HEAD, but first asks git whether HEAD contains it already and ends with
 * an "up to date" error if so. The question is asked before any auto stash, or else just before
 * the merge, and m_bringsCommits carries a positive answer from the first place to the second. The
 * check is asynchronous and comes back on the main queue.
 */
#include "VLGitMergeAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

VLGitMergeAction::VLGitMergeAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::Merge,
                              VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                                  VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
{
}

// A merge that would change nothing does not ask to stash the local changes for it.
void VLGitMergeAction::actionNeedsAutoStash()
{
    checkIsMergedAlready([](VLGitMergeAction& self, bool isMerged) {
        if (isMerged) {
            self.abortWithError(self.alreadyUpToDateError());
            return;
        }
        // Remembered so that performMainAction() does not ask git the same question again.
        self.m_bringsCommits = true;
        // The qualified call reaches the base version; a plain virtual call would come back to
        // this method and start the check over.
        self.VLGitMergeCommandAction::actionNeedsAutoStash();
    });
}

void VLGitMergeAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    // Set only if the stash step ran and found something to merge; otherwise the check is made
    // below.
    if (m_bringsCommits) {
        workingTreeManager()->mergeWithRevision(m_revision, unsigned(m_options), std::move(completionHandler),
                                                startCommitRecorder());
        return;
    }
    // git merges nothing then and says so on its output only, which reads as a merge that went through.
    checkIsMergedAlready(
        [completionHandler = std::move(completionHandler)](VLGitMergeAction& self, bool isMerged) {
            if (isMerged)
                completionHandler(self.alreadyUpToDateError());
            else
                self.workingTreeManager()->mergeWithRevision(self.m_revision, unsigned(self.m_options),
                                                             completionHandler, self.startCommitRecorder());
        });
}

// Calls the handler later on the main queue with the live action. If the action is gone, finished
// or aborted by then, the handler is not called at all.
void VLGitMergeAction::checkIsMergedAlready(std::function<void(VLGitMergeAction&, bool isMerged)> handler)
{
    // Weak, so that a pending check does not keep the action alive. This needs the action to be
    // owned by a shared_ptr.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // A revision git cannot read is no "merged": the merge then fails with git's own words.
    VLGitHistoryManager::managerWithRepository(repository())
        ->revisionIsAncestor(m_revision, QStringLiteral("HEAD"),
                             [weakSelf, handler = std::move(handler)](bool isAncestor, const ErrorPtr&) {
                                 // The action's state is read only after the hop to the main
                                 // queue, so an abort made in the meantime is noticed.
                                 MainQueue::async([weakSelf, handler, isAncestor] {
                                     const auto self =
                                         std::static_pointer_cast<VLGitMergeAction>(weakSelf.lock());
                                     if (self && !self->isFinished() && !self->isAborted())
                                         handler(*self, isAncestor);
                                 });
                             });
}

// Serves both paths: the stash step aborts the action with it, the main step passes it to the
// completion handler.
ErrorPtr VLGitMergeAction::alreadyUpToDateError() const
{
    // Velto's own account: no git command failed, and there is no git output to show below it.
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Already up to date.")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("HEAD has every commit of “%1” already: the merge changes nothing, and the "
                         "repository is as it was.")
              .arg(m_revision)}});
}

VLGitMergeCommandAction::Texts VLGitMergeAction::texts() const
{
    return {QStringLiteral("Merging revision '%1'…").arg(m_revision), QStringLiteral("Merged revision"),
            QStringLiteral("Finished merging revision '%1'").arg(m_revision)};
}

QString VLGitMergeAction::startNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidStartMergeNotification);
}

QString VLGitMergeAction::endNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification);
}
