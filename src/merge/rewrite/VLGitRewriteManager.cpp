#include "VLGitRewriteManager.h"

#include "VLGitRewriteRevisionsOperation.h"
#include "VLGitUndoRewriteOperation.h"

namespace {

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
    const auto operation =
        std::make_shared<VLGitRewriteRevisionsOperation>(backgroundContext(), repository(), rewrite);
    // A stop on conflicts changed the working tree as much as a finished rewrite.
    enqueueCommand(operation, postDidChangeWorkingTree,
                   [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                       if (completionHandler)
                           completionHandler(operation->originalHeadCommitHash(), operation->headCommitHash(),
                                             error);
                   });
}

void VLGitRewriteManager::undoRewrite(const VLGitRewrite& rewrite, const QString& originalHeadCommitHash,
                                      const QString& headCommitHash, CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitUndoRewriteOperation>(backgroundContext(), repository(),
                                                               originalHeadCommitHash, headCommitHash,
                                                               rewrite.kind == VLGitRewriteKind::Amend),
                   postDidChangeWorkingTree, std::move(completionHandler));
}
