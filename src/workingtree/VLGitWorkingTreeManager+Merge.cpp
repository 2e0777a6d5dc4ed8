/*
 * Starts, continues, skips and aborts merges, rebases, cherry-picks and reverts, and takes the
 * repository back to earlier commits. Each method builds an operation, finishes setting it up and
 * only then queues it. Changes go through enqueueWorkingTreeChange, except that putting back an
 * interrupted merge or return uses enqueueCommand with its own pair of notifications.
 * canMergeRevision is a query and changes nothing in this class.
 */
#include "VLGitWorkingTreeManager.h"

#include "Assert.h"
#include "VLGitAbortMergeOperation.h"
#include "VLGitCanMergeRevisionIntoRevisionOperation.h"
#include "VLGitCherryPickOperation.h"
#include "VLGitContinueMergeOperation.h"
#include "VLGitMergeOperation.h"
#include "VLGitPutBackInterruptedMergeOperation.h"
#include "VLGitPutBackInterruptedReturnOperation.h"
#include "VLGitRebaseOperation.h"
#include "VLGitRepository.h"
#include "VLGitReturnToCommitOperation.h"
#include "VLGitReturnToStopCommitOperation.h"
#include "VLGitRevertRevisionsOperation.h"

void VLGitWorkingTreeManager::mergeWithRevision(const QString& revision, unsigned options,
                                                CompletionHandler completionHandler,
                                                VLGitMergeProcessOperation::StartHandler startHandler)
{
    const auto operation =
        std::make_shared<VLGitMergeOperation>(backgroundContext(), repository(), revision, options);
    // Set before queueing: the operation may start before this method returns, and a handler set
    // after that could come too late to be called.
    operation->setStartHandler(std::move(startHandler));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::rebaseWithRevision(const QString& revision, unsigned options,
                                                 CompletionHandler completionHandler)
{
    // The short form names neither base and leaves the start handler at its default; all the work
    // is in the overload below.
    rebaseWithRevision(revision, std::nullopt, std::nullopt, options, std::move(completionHandler));
}

void VLGitWorkingTreeManager::rebaseWithRevision(const QString& revision,
                                                 const std::optional<QString>& currentBaseRevision,
                                                 const std::optional<QString>& targetBaseRevision,
                                                 unsigned options, CompletionHandler completionHandler,
                                                 VLGitMergeProcessOperation::StartHandler startHandler)
{
    // Both bases are optional values, so a base that wasn't given stays distinct from an empty
    // name all the way to the operation.
    const auto operation = std::make_shared<VLGitRebaseOperation>(
        backgroundContext(), repository(), revision, currentBaseRevision, targetBaseRevision, options);
    operation->setStartHandler(std::move(startHandler));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::cherryPickRevisions(const QStringList& revisions, unsigned mainline,
                                                  unsigned options, CompletionHandler completionHandler,
                                                  VLGitMergeProcessOperation::StartHandler startHandler)
{
    const auto operation =
        std::make_shared<VLGitCherryPickOperation>(backgroundContext(), repository(), revisions, options);
    // Git needs this number for a merge commit, to know which parent its changes are measured
    // against. For a merge with parents A and B, 1 picks what changed relative to A and 2 what
    // changed relative to B.
    operation->setMainlineParentNumber(mainline);
    operation->setStartHandler(std::move(startHandler));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::revertRevisions(const QStringList& revisions, unsigned mainline,
                                              unsigned options, CompletionHandler completionHandler,
                                              VLGitMergeProcessOperation::StartHandler startHandler)
{
    const auto operation = std::make_shared<VLGitRevertRevisionsOperation>(backgroundContext(), repository(),
                                                                           revisions, options);
    // The same numbering as for a cherry-pick. Reverting the merge of a topic branch into main
    // with 1 takes out what the topic brought, since parent 1 is main as it was before the merge.
    operation->setMainlineParentNumber(mainline);
    operation->setStartHandler(std::move(startHandler));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

// Takes no start handler, unlike continuing and skipping, which may run further steps of the
// process.
void VLGitWorkingTreeManager::abortMergeWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(std::make_shared<VLGitAbortMergeOperation>(backgroundContext(), repository()),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::continueMergeWithCompletionHandler(
    CompletionHandler completionHandler, VLGitMergeProcessOperation::StartHandler startHandler)
{
    const auto operation = std::make_shared<VLGitContinueMergeOperation>(backgroundContext(), repository());
    operation->setStartHandler(std::move(startHandler));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::skipMergeStepWithCompletionHandler(
    CompletionHandler completionHandler, VLGitMergeProcessOperation::StartHandler startHandler)
{
    auto operation = std::make_shared<VLGitContinueMergeOperation>(backgroundContext(), repository());
    // Skipping is the continue operation with this flag set. Without it the current step would be
    // continued instead of dropped, so the flag has to be in place before the operation is queued.
    operation->setSkipsCurrentStep(true);
    operation->setStartHandler(std::move(startHandler));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::returnToCommit(const QString& targetCommitHash, const QString& resultCommitHash,
                                             bool keepsSafeguard, CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(std::make_shared<VLGitReturnToCommitOperation>(backgroundContext(), repository(),
                                                                            targetCommitHash,
                                                                            resultCommitHash, keepsSafeguard),
                             std::move(completionHandler));
}

// An error from this command doesn't prove that nothing changed, since the branch may have been
// put back all the same. A caller should read the repository again before relying on what it knew.
void VLGitWorkingTreeManager::putBackInterruptedReturn(CompletionHandler completionHandler)
{
    // Announced whatever the outcome: the one that puts the branch back fails to say so.
    enqueueCommand(
        std::make_shared<VLGitPutBackInterruptedReturnOperation>(backgroundContext(), repository()),
        [](VLGitManager& manager) {
            // Two notifications, because both the files and the branch can have moved: the first
            // is about the working tree, the second about the repository as a whole.
            manager.postRepositoryDidChangeWorkingTreeNotification();
            manager.postRepositoryDidChangeNotification();
        },
        std::move(completionHandler));
}

void VLGitWorkingTreeManager::putBackInterruptedMerge(CompletionHandler completionHandler)
{
    // Goes through enqueueCommand like the interrupted return, so that both notifications are
    // posted. The lambda gets the manager as its argument and captures nothing, which leaves no
    // lifetime to look after.
    enqueueCommand(
        std::make_shared<VLGitPutBackInterruptedMergeOperation>(backgroundContext(), repository()),
        [](VLGitManager& manager) {
            manager.postRepositoryDidChangeWorkingTreeNotification();
            manager.postRepositoryDidChangeNotification();
        },
        std::move(completionHandler));
}

// The caller says whether the stop was on conflicts; nothing here works it out from the merge
// status.
void VLGitWorkingTreeManager::returnToStopCommit(const QString& commitHash, bool isOnConflicts,
                                                 CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(std::make_shared<VLGitReturnToStopCommitOperation>(
                                 backgroundContext(), repository(), commitHash, isOnConflicts),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::canMergeRevision(const QString& sourceRevision, const QString& targetRevision,
                                               CanMergeHandler completionHandler)
{
    // The answer has no other way out than the handler, so a call without one would be pointless.
    VL_PARAMETER_ASSERT(completionHandler, "completionHandler");
    enqueueQuery(std::make_shared<VLGitCanMergeRevisionIntoRevisionOperation>(
                     backgroundContext(), repository(), sourceRevision, targetRevision),
                 &VLGitCanMergeRevisionIntoRevisionOperation::canMerge, std::move(completionHandler));
}
