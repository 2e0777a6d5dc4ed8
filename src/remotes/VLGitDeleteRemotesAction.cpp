#include "VLGitDeleteRemotesAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitDeleteRemotesAction::VLGitDeleteRemotesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList remoteNames)
    : VLGitRemoteAction(repository)
    , m_remoteNames(std::move(remoteNames))
{
}

void VLGitDeleteRemotesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().deleteRemotesWithNames(m_remoteNames, continuation([this] { actionDidFinish(); }));
}
