#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteConnection.h"
#include "ZODivRemoteCommands.h"

// Adds a remote with its connection's URL (a git-svn remote with its layout for a Subversion
// connection), reloads the remotes and then stores the connection (key, account, proxy, TLS skip)
// as its fetch connection; any failure ends it.
class VLGitAddRemoteAction : public VLGitRemoteAction {
public:
    VLGitAddRemoteAction(const std::shared_ptr<VLGitRepository>& repository, QString name,
                         VLGitRemoteConnectionPtr remoteConnection, ZODivSVNLayout svnLayout = {});

    const QString& name() const { return m_name; }
    const VLGitRemoteConnectionPtr& remoteConnection() const { return m_remoteConnection; }

protected:
    void main() override;

private:
    void actionDidReloadRemotes();

    const QString m_name;
    const VLGitRemoteConnectionPtr m_remoteConnection;
    const ZODivSVNLayout m_svnLayout;
};
