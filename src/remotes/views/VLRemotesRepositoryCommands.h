#pragma once

#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"
#include "VLRepositoryCommands.h"

#include <QList>
#include <memory>

class VLGitRemote;

// The remotes area's repository commands (+AddRemote.cpp, +DeleteRemotes.cpp, +EditRemoteURL.cpp),
// each an undo step: an added remote is fetched at once and its undo deletes it; a deletion keeps
// snapshots of the remotes, and its undo restores them with their connections and fetches them;
// an edited URL's undo stores the connection the remote had, proxy included.
class VLRemotesRepositoryCommands : public VLRepositoryCommands<VLRemotesRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    void addRemote();
    void addRemoteWithName(const QString& name, const VLGitRemoteConnectionPtr& connection);
    void deleteRemotes(const QList<std::shared_ptr<VLGitRemote>>& remotes);
    void performDeleteRemotesWithRemoteInfos(const QList<VLGitRemoteInfo>& remoteInfos);
    void editFetchURLForRemote(const std::shared_ptr<VLGitRemote>& remote);
    void editPushURLForRemote(const std::shared_ptr<VLGitRemote>& remote);
    // No connection removes the separate push URL.
    void setRemoteConnection(const VLGitRemoteConnectionPtr& connection, const VLGitRemoteInfo& remoteInfo,
                             VLGitRemoteConnectionType side);

private:
    void editURLForRemote(const std::shared_ptr<VLGitRemote>& remote, VLGitRemoteConnectionType side);
    void fetchRemoteNamed(const QString& name);
};
