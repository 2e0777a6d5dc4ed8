#include "VLGitSetRemoteFetchModeAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitSetRemoteFetchModeAction::VLGitSetRemoteFetchModeAction(
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo, bool skipsFetchAll)
    : VLGitRemoteAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_skipsFetchAll(skipsFetchAll)
{
}

void VLGitSetRemoteFetchModeAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().setSkipsFetchAll(m_skipsFetchAll, m_remoteInfo,
                                     continuation([this] { actionDidFinish(); }));
}
