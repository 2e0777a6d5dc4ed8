/*
 * Passes the connection for one side of a remote to the remote manager, together with the info of
 * that remote, and finishes when the manager calls back. A null connection is handed on as it is.
 */
#include "VLGitSetRemoteConnectionAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitSetRemoteConnectionAction::VLGitSetRemoteConnectionAction(
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
    VLGitRemoteConnectionPtr remoteConnection, VLGitRemoteConnectionType side)
    : VLGitRemoteAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_remoteConnection(std::move(remoteConnection))
    , m_side(side)
{
}

void VLGitSetRemoteConnectionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().storeRemoteConnection(m_remoteConnection, m_remoteInfo, m_side,
                                          continuation([this] { actionDidFinish(); }));
}
