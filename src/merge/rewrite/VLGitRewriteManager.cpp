/*
 * Turns requests to rewrite, reset, export and undo into operations that carry the manager's
 * background context and repository, and queues them. The commands that can touch the working tree
 * go through enqueueCommand with a function that announces the change, while an export goes
 * through enqueueOperation with none. Where a caller needs more than an error, the handler
 * captures the operation and reads the results from it once it has ended. The hashes and the
 * snapshot handed out this way are what undoRewrite and undoReset take back in.
 */
#include "VLGitRewriteManager.h"

#include "VLGitExportRevisionOperation.h"
#include "VLGitPutBackInterruptedRewriteOperation.h"
#include "VLGitResetRevisionOperation.h"
#include "VLGitRewriteRevisionsOperation.h"
#include "VLGitUndoResetOperation.h"
#include "VLGitUndoRewriteOperation.h"

namespace {

// Shared by the commands that announce nothing beyond the working tree; putBackInterruptedRewrite
// brings its own function because it posts a second notification.
void postDidChangeWorkingTree(VLGitManager& manager)
{
    manager.postRepositoryDidChangeWorkingTreeNotification();
}

} // namespace

std::shared_ptr<VLGitRewriteManager>
VLGitRewriteManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitRewriteManager>(repository);
}

void VLGitRewriteManager::rewriteRevisions(const VLGitRewrite& rewrite, RewriteHandler completionHandler)
{
    // Kept under its concrete type, because the handler below asks it for the hashes that its
    // execute stores.
    const auto operation =
        std::make_shared<VLGitRewriteRevisionsOperation>(backgroundContext(), repository(), rewrite);
    // A stop on conflicts changed the working tree as much as a finished rewrite.
    enqueueCommand(operation, postDidChangeWorkingTree,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // The handler may be empty. The hashes are passed on an error too: both are
                       // empty if HEAD could not be read at the start, but the original one is set
                       // if the rewrite ran and then stopped.
                       if (completionHandler)
                           completionHandler(operation->originalHeadCommitHash(), operation->headCommitHash(),
                                             error);
                   });
}

void VLGitRewriteManager::undoRewrite(const VLGitRewrite& rewrite, const QString& originalHeadCommitHash,
                                      const QString& headCommitHash, CompletionHandler completionHandler)
{
    // Only an amend sets the last argument, which makes the operation choose a soft reset over one
    // that keeps local changes. Nothing else of the rewrite is needed to undo it.
    enqueueCommand(std::make_shared<VLGitUndoRewriteOperation>(backgroundContext(), repository(),
                                                               originalHeadCommitHash, headCommitHash,
                                                               rewrite.kind == VLGitRewriteKind::Amend),
                   postDidChangeWorkingTree, std::move(completionHandler));
}

void VLGitRewriteManager::resetToRevision(const QString& revision, qint64 mode,
                                          const std::optional<QString>& expectedHeadCommitHash,
                                          ResetHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitResetRevisionOperation>(
        backgroundContext(), repository(), revision, mode, expectedHeadCommitHash);
    enqueueCommand(operation, postDidChangeWorkingTree,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       // The snapshot must reach undoReset as it is here: whether it is set and
                       // includes files decides there between a plain soft reset and putting the
                       // files back.
                       if (completionHandler)
                           completionHandler(operation->originalHeadCommitHash(), operation->headCommitHash(),
                                             operation->snapshot(), error);
                   });
}

void VLGitRewriteManager::undoReset(const QString& originalHeadCommitHash, const QString& headCommitHash,
                                    const std::optional<ZODivWorkingTreeSnapshot>& snapshot,
                                    CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitUndoResetOperation>(
                       backgroundContext(), repository(), originalHeadCommitHash, headCommitHash, snapshot),
                   postDidChangeWorkingTree, std::move(completionHandler));
}

void VLGitRewriteManager::putBackInterruptedRewrite(CompletionHandler completionHandler)
{
    // Announced whatever the outcome: the one that puts changes back fails to say so.
    enqueueCommand(
        std::make_shared<VLGitPutBackInterruptedRewriteOperation>(backgroundContext(), repository()),
        [](VLGitManager& manager) {
            manager.postRepositoryDidChangeWorkingTreeNotification();
            manager.postRepositoryDidChangeNotification();
        },
        std::move(completionHandler));
}

void VLGitRewriteManager::exportRevision(const QString& revision, const QStringList& filePaths,
                                         const QString& destinationPath, bool createsArchive, bool overwrites,
                                         ExportHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitExportRevisionOperation>(
        backgroundContext(), repository(), revision, filePaths, destinationPath, createsArchive, overwrites);
    enqueueOperation(operation,
                     [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                         // The captured pointer keeps the operation alive until its result has
                         // been read here.
                         if (completionHandler)
                             completionHandler(operation->destinationItemExists(), error);
                     });
}
