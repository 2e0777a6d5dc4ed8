/*
 * Adds the remote, reloads the list, looks the new remote up by name and stores its connection,
 * each step started from the continuation of the one before. The order matters because storing
 * needs the remote as the reloaded repository describes it.
 */
#include "VLGitAddRemoteAction.h"

#include "Assert.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"

VLGitAddRemoteAction::VLGitAddRemoteAction(const std::shared_ptr<VLGitRepository>& repository, QString name,
                                           VLGitRemoteConnectionPtr remoteConnection,
                                           ZODivSVNLayout svnLayout)
    : VLGitRemoteAction(repository)
    , m_name(std::move(name))
    , m_remoteConnection(std::move(remoteConnection))
    , m_svnLayout(std::move(svnLayout))
{
    // Checks the member, as the parameter has already been moved from; main() dereferences it
    // without a further check.
    VL_PARAMETER_ASSERT(m_remoteConnection, "remoteConnection");
}

void VLGitAddRemoteAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Built once so that both kinds of remote share the same next step; exactly one branch below
    // takes it.
    auto added = continuation([this] {
        remoteManager().reloadWithCompletionHandler(continuation([this] { actionDidReloadRemotes(); }));
    });
    if (m_remoteConnection->isSVNSCMType())
        remoteManager().addSVNRemoteWithName(m_name, m_remoteConnection->remoteURL, m_svnLayout,
                                             std::move(added));
    else
        remoteManager().addRemoteWithName(m_name, m_remoteConnection->remoteURL, std::move(added));
}

void VLGitAddRemoteAction::actionDidReloadRemotes()
{
    VL_ASSERT_MAIN_THREAD();
    const auto remote = repository()->remoteForName(m_name);
    // With no remote of that name after the reload there is nothing to attach the connection to,
    // so the action finishes without storing it.
    if (!remote) {
        actionDidFinish();
        return;
    }
    remoteManager().storeRemoteConnection(m_remoteConnection, VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                          VLGitRemoteConnectionType::Downstream,
                                          continuation([this] { actionDidFinish(); }));
}
