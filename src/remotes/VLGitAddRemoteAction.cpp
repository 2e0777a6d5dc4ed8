#include "VLGitAddRemoteAction.h"

#include "Assert.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"

VLGitAddRemoteAction::VLGitAddRemoteAction(const std::shared_ptr<VLGitRepository>& repository, QString name,
                                           VLGitRemoteConnectionPtr remoteConnection)
    : VLGitRemoteAction(repository)
    , m_name(std::move(name))
    , m_remoteConnection(std::move(remoteConnection))
{
    VL_PARAMETER_ASSERT(m_remoteConnection, "remoteConnection");
}

void VLGitAddRemoteAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Pending(svn): an SVN connection adds a git-svn remote with its layout.
    remoteManager().addRemoteWithName(m_name, m_remoteConnection->remoteURL, continuation([this] {
                                          remoteManager().reloadWithCompletionHandler(
                                              continuation([this] { actionDidReloadRemotes(); }));
                                      }));
}

void VLGitAddRemoteAction::actionDidReloadRemotes()
{
    VL_ASSERT_MAIN_THREAD();
    const auto remote = repository()->remoteForName(m_name);
    if (!remote) {
        actionDidFinish();
        return;
    }
    remoteManager().storeRemoteConnection(m_remoteConnection, VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                          VLGitRemoteConnectionType::Downstream,
                                          continuation([this] { actionDidFinish(); }));
}
