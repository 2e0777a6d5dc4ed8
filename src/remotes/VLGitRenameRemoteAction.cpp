/*
 * Hands the rename of a remote to the remote manager on the main thread; the action finishes when
 * the manager's completion reaches actionDidFinish through continuation().
 */
#include "VLGitRenameRemoteAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitRenameRemoteAction::VLGitRenameRemoteAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 QString remoteName, QString theNewRemoteName)
    : VLGitRemoteAction(repository)
    , m_remoteName(std::move(remoteName))
    , m_theNewRemoteName(std::move(theNewRemoteName))
{
}

void VLGitRenameRemoteAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().rename(m_remoteName, m_theNewRemoteName, continuation([this] { actionDidFinish(); }));
}
