/*
 * Renames a branch through the branch manager, then returns to the main thread to finish or fail
 * the action. A successful rename also asks for the branches to be reloaded.
 */
#include "VLGitRenameBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"

VLGitRenameBranchAction::VLGitRenameBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 QString branchRefName, QString destinationRefName)
    : VLGitAction(repository)
    , m_branchRefName(std::move(branchRefName))
    , m_destinationRefName(std::move(destinationRefName))
{
    VL_PARAMETER_ASSERT(!m_branchRefName.isEmpty(), "branchRefName");
}

void VLGitRenameBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Both callbacks below hold this pointer, which keeps the action alive until its outcome is
    // delivered. shared_from_this() needs the action to be owned by a shared_ptr already.
    const auto self = std::static_pointer_cast<VLGitRenameBranchAction>(shared_from_this());
    manager<VLGitBranchManager>().renameBranchWithRefName(m_branchRefName, m_destinationRefName,
                                                          [self](const ErrorPtr& error) {
                                                              MainQueue::async([self, error] {
                                                                  if (error)
                                                                      self->actionDidFailWithError(error);
                                                                  else
                                                                      self->actionDidFinish();
                                                              });
                                                          });
}

void VLGitRenameBranchAction::actionDidFinish()
{
    // Set only on success and before the base class finishes the action; a failed rename requests
    // no reload here.
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
