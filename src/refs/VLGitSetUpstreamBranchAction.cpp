/*
 * Sends the branch and its new upstream to the branch manager and waits for the reply. The reply
 * is brought to the main queue and ends the action there, as a failure when it carries an error.
 * Success also requests a reload of the branches.
 */
#include "VLGitSetUpstreamBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"

VLGitSetUpstreamBranchAction::VLGitSetUpstreamBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                           QString branchRefName, QString upstreamRefName)
    : VLGitAction(repository)
    , m_branchRefName(std::move(branchRefName))
    , m_upstreamRefName(std::move(upstreamRefName))
{
    // Both names must be given; the members are tested since the parameters were moved from above.
    VL_PARAMETER_ASSERT(!m_branchRefName.isEmpty(), "branchRefName");
    VL_PARAMETER_ASSERT(!m_upstreamRefName.isEmpty(), "upstreamRefName");
}

void VLGitSetUpstreamBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitSetUpstreamBranchAction>(shared_from_this());
    // The manager takes the upstream first, the reverse of this class's constructor. Both are
    // strings, so swapped arguments would compile and make the wrong branch track.
    manager<VLGitBranchManager>().setUpstream(m_upstreamRefName, m_branchRefName,
                                              [self](const ErrorPtr& error) {
                                                  MainQueue::async([self, error] {
                                                      if (error)
                                                          self->actionDidFailWithError(error);
                                                      else
                                                          self->actionDidFinish();
                                                  });
                                              });
}

void VLGitSetUpstreamBranchAction::actionDidFinish()
{
    // Set before the base class takes over, so the request is in place when it handles the end.
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
