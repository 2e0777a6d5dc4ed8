/*
 * Passes the names and the optional container for removed sections to the remote manager, then
 * finishes or fails through the base class's continuation.
 */
#include "VLGitDeleteRemotesAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitDeleteRemotesAction::VLGitDeleteRemotesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList remoteNames,
                                                   std::shared_ptr<VLGitRemovedRemoteSections> removedSections)
    : VLGitRemoteAction(repository)
    , m_remoteNames(std::move(remoteNames))
    , m_removedSections(std::move(removedSections))
{
}

void VLGitDeleteRemotesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The container is shared, so its other holders can read the sections after the action ends.
    remoteManager().deleteRemotesWithNames(m_remoteNames, m_removedSections, continuation([this] { actionDidFinish(); }));
}
