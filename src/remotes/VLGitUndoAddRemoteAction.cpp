#include "VLGitUndoAddRemoteAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitUndoAddRemoteAction::VLGitUndoAddRemoteAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   QString remoteName, QString remoteURL)
    : VLGitRemoteAction(repository)
    , m_remoteName(std::move(remoteName))
    , m_remoteURL(std::move(remoteURL))
{
}

void VLGitUndoAddRemoteAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().deleteAddedRemote(m_remoteName, m_remoteURL, continuation([this] { actionDidFinish(); }));
}
