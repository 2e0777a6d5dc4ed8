#include "VLGitContinueMergeAction.h"

#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitMergeProcessOperation.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "ZODivMergeManager.h"

VLGitContinueMergeAction::VLGitContinueMergeAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::ContinueMerge,
                              VLGitWorkingCopyActionOptionAutoUpdateSubmodules |
                                  VLGitWorkingCopyActionOptionApplyAutoStash)
{
}

void VLGitContinueMergeAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    if (m_skipsCurrentStep) {
        workingTreeManager()->skipMergeStepWithCompletionHandler(std::move(completionHandler),
                                                                 startCommitRecorder());
        return;
    }
    const auto& status = repository()->workingTree().mergeStatus();
    const VLGitMergeMode mode = status ? status->mergeMode() : VLGitMergeMode::None;
    if (mode != VLGitMergeMode::VLGitMergeModeMerge && mode != VLGitMergeMode::VLGitMergeModeMergeSquash) {
        const bool isPickOrRevert =
            mode == VLGitMergeMode::VLGitMergeModeCherryPick || mode == VLGitMergeMode::VLGitMergeModeRevert;
        if (!isPickOrRevert || m_commitMessage.trimmed().isEmpty()) {
            workingTreeManager()->continueMergeWithCompletionHandler(std::move(completionHandler),
                                                                     startCommitRecorder());
            return;
        }
        // Committed from the composer: the stop's commit gets the user's message, then the
        // sequence goes on (nothing runs when that commit was its last). HEAD as the user left
        // the stop is the one that commit is made on.
        // A manager is a handle made per use: the continue after the commit gets one of its own.
        workingTreeManager()->commitWithMessage(
            m_commitMessage, 0,
            [repository = repository(), completionHandler = std::move(completionHandler),
             mode](const QString&, const ErrorPtr& error) {
                // Refused, the commit left the stop as it was, as a merge's commit does.
                if (error) {
                    completionHandler(VLGitMergeProcessOperation::withReasonOfStop(
                        error, ZODivMergeManager::reasonOfStopInProgress(unsigned(mode)), true));
                    return;
                }
                MainQueue::async([repository, completionHandler] {
                    VLGitWorkingTreeManager::managerWithRepository(repository)
                        ->continueMergeWithCompletionHandler(completionHandler);
                });
            },
            startCommitRecorder());
        return;
    }
    const QString message = !m_commitMessage.trimmed().isEmpty()
                                ? m_commitMessage
                                : status->mergeCommitMessage().value_or(QString());
    if (message.trimmed().isEmpty()) {
        completionHandler(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The merge was not committed")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QStringLiteral("The merge cannot be committed without a commit message.")}}));
        return;
    }
    // git ends the merge only with its commit: a commit that failed left it in progress.
    workingTreeManager()->commitWithMessage(
        message, 0,
        [completionHandler = std::move(completionHandler), mode](const QString&, const ErrorPtr& error) {
            completionHandler(
                error ? VLGitMergeProcessOperation::withReasonOfStop(
                            error, ZODivMergeManager::reasonOfStopInProgress(unsigned(mode)), true)
                      : error);
        },
        startCommitRecorder());
}

VLGitMergeCommandAction::Texts VLGitContinueMergeAction::texts() const
{
    if (m_skipsCurrentStep)
        return {QStringLiteral("Skipping commit…"), QStringLiteral("Skipped commit"),
                QStringLiteral("Finished skipping commit")};
    return {QStringLiteral("Continuing merge…"), QStringLiteral("Continued merge"),
            QStringLiteral("Finished continuing merge")};
}

QString VLGitContinueMergeAction::startNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryWillContinueMergeNotification);
}

QString VLGitContinueMergeAction::endNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidContinueMergeNotification);
}
