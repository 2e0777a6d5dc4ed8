/*
 * Asks the branch manager to delete the branch by name, giving the commit it was created at as a
 * condition. The answer returns on the main queue and selects the failing or the finishing end.
 * Either end marks the branches for reload.
 */
#include "VLGitRevertCreateBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"

VLGitRevertCreateBranchAction::VLGitRevertCreateBranchAction(
    const std::shared_ptr<VLGitRepository>& repository, QString name, QString createdCommitHash)
    : VLGitAction(repository)
    , m_name(std::move(name))
    , m_createdCommitHash(std::move(createdCommitHash))
{
}

void VLGitRevertCreateBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitRevertCreateBranchAction>(shared_from_this());
    // The hash guards later work: created at commit A and since moved to B, the branch no longer
    // matches and has to stay.
    manager<VLGitBranchManager>().deleteBranchWithName(m_name, m_createdCommitHash,
                                                       [self](const ErrorPtr& error) {
                                                           MainQueue::async([self, error] {
                                                               if (error)
                                                                   self->actionDidFailWithError(error);
                                                               else
                                                                   self->actionDidFinish();
                                                           });
                                                       });
}

void VLGitRevertCreateBranchAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}

void VLGitRevertCreateBranchAction::actionDidFailWithError(const ErrorPtr& error)
{
    // A refused deletion can mean that the branch moved or changed elsewhere, so the branches are
    // read again instead of trusting the list from before.
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFailWithError(error);
}
