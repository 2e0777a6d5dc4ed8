/*
 * Frames a subclass's main step: main() marks the step as running, shows its progress text and
 * hands performMainAction a handler that reads HEAD before passing the result on. The success and
 * failure hooks clear that mark, which makes the action cancellable again. The finish and abort
 * hooks request the reloads and post the end notification before the base class goes on.
 */
#include "VLGitMergeCommandAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"
#include "ZODivRepositoryCommand.h"

VLGitMergeCommandAction::VLGitMergeCommandAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitWorkingCopyUpdateAction updateAction,
                                                 quint64 actionOptions)
    : VLGitWorkingCopyAction(repository)
{
    setUpdateAction(qint64(updateAction));
    setActionOptions(actionOptions);
}

std::shared_ptr<VLGitWorkingTreeManager> VLGitMergeCommandAction::workingTreeManager() const
{
    return VLGitWorkingTreeManager::managerWithRepository(repository());
}

std::function<void(const QString&)> VLGitMergeCommandAction::startCommitRecorder()
{
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // Holds the action weakly, so a recorder kept by a running operation does not prolong the
    // action's life; once the action is gone the hash is dropped.
    return [weakSelf](const QString& headCommitHash) {
        if (const auto self = std::static_pointer_cast<VLGitMergeCommandAction>(weakSelf.lock()))
            self->m_headCommitHashBeforeMainAction = headCommitHash;
    };
}

void VLGitMergeCommandAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Set before anything of the step runs, so isCancellable() already answers false when git
    // starts.
    m_isPerformingMainAction = true;
    actionWillPerformMainAction();
    // Copied into the handler, so the worker thread reads HEAD without going through the action's
    // repository().
    const ZODivRepository gitRepository = repository()->gitRepository();
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // HEAD is read after a failure too, so a stop on conflicts records where it stopped. A step
    // that ends on the main thread, as the replay's does through its main queue handlers, skips
    // the read, and the hash stays empty.
    performMainAction([weakSelf, gitRepository,
                       proceed = mainActionCompletionHandler()](const ErrorPtr& error) {
        // Read before the action ends: once the reload after it has reported, the user may have
        // committed on top (in a terminal), and an undo that took that HEAD for the result would
        // reset the new commit away.
        if (const auto self = std::static_pointer_cast<VLGitMergeCommandAction>(weakSelf.lock());
            self && !MainQueue::isMainThread())
            self->m_headCommitHashAfterMainAction =
                ZODivRepositoryCommand::commitHashForRevision(gitRepository, QStringLiteral("HEAD"), nullptr)
                    .value_or(QString());
        proceed(error);
    });
}

void VLGitMergeCommandAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    if (const QString name = startNotificationName(); !name.isEmpty())
        postNotificationWithName(name);
}

void VLGitMergeCommandAction::actionWillPerformMainAction()
{
    setProgressMessage(texts().performing);
}

void VLGitMergeCommandAction::actionDidPerformMainAction()
{
    m_isPerformingMainAction = false;
    setProgressMessage(texts().performed);
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitMergeCommandAction::actionDidFailToPerformMainActionWithError(const ErrorPtr& error)
{
    // Without this a failed step would leave the action refusing to be cancelled.
    m_isPerformingMainAction = false;
    VLGitWorkingCopyAction::actionDidFailToPerformMainActionWithError(error);
}

void VLGitMergeCommandAction::actionDidAbortWithError(const ErrorPtr& error)
{
    postEndNotification(error);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}

void VLGitMergeCommandAction::actionDidFinish()
{
    setProgressMessage(texts().finished);
    postEndNotification(nullptr);
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitMergeCommandAction::postEndNotification(const ErrorPtr& error)
{
    // Both flags are set whatever the outcome, and before the base class's end hook, which the
    // callers run next.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    // Only a failure puts the error key into the payload, so observers tell the outcome by its
    // presence.
    if (const QString name = endNotificationName(); !name.isEmpty())
        postNotificationWithName(name, error ? QVariantMap{{QString::fromLatin1(VLGitNotificationErrorKey),
                                                            QVariant::fromValue(error)}}
                                             : QVariantMap());
}
