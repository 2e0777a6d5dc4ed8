#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitMergeProcessAction.h"

namespace {

std::shared_ptr<VLGitMergeProcessAction> makeAction(const std::shared_ptr<VLGitRepository>& repository,
                                                    VLGitMergeProcessStep step,
                                                    const QStringList& revisions = {})
{
    auto action = std::make_shared<VLGitMergeProcessAction>(repository, step);
    action->setRevisions(revisions);
    return action;
}

} // namespace

// Pending(merge): the undo of these steps comes with the merge sequences that record them, the
// cherry-pick and revert sheets (mainline, no-commit) with the revision commands.
void VLWorkingTreeRepositoryCommands::cherryPickRevisions(const QStringList& revisions)
{
    performActionWithDidPerform(makeAction(repository(), VLGitMergeProcessStep::CherryPick, revisions));
}

void VLWorkingTreeRepositoryCommands::revertRevisions(const QStringList& revisions)
{
    performActionWithDidPerform(makeAction(repository(), VLGitMergeProcessStep::Revert, revisions));
}

void VLWorkingTreeRepositoryCommands::abortMerge()
{
    performActionWithDidPerform(makeAction(repository(), VLGitMergeProcessStep::Abort));
}

void VLWorkingTreeRepositoryCommands::continueMerge()
{
    performActionWithDidPerform(makeAction(repository(), VLGitMergeProcessStep::Continue));
}
