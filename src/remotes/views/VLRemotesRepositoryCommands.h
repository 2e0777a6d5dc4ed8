#pragma once

#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"
#include "VLRepositoryCommands.h"
#include "ZODivRemoteCommands.h"

#include <QList>
#include <memory>

class VLGitRemote;
class VLGitRemoteBranch;
enum class VLGitRefSpecType;

// The remotes area's repository commands (+AddRemote.cpp, +DeleteRemotes.cpp, +EditRemoteURL.cpp,
// +RenameRemote.cpp, +RemoteBranches.cpp, +RefSpecs.cpp), each an undo step but deleting remote branches: an
// added remote is fetched at once and its undo deletes it; a deletion keeps snapshots of the remotes, and its
// undo restores them with their connections and fetches them; an edited URL's undo stores the connection the
// remote had, proxy included; a renamed remote or remote branch is renamed back. The links of the remotes to
// service repositories (+ServiceRepositories.cpp) have no undo.
class VLRemotesRepositoryCommands : public VLRepositoryCommands<VLRemotesRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // Links the remotes to the service repositories they point at; runs after every reload of the
    // remotes that succeeded. Shows no error.
    void reloadRemoteToServiceRepositoryMappings();
    // The user's command: the same linking, its error presented; the handler (optional) gets it too.
    void updateServiceRepositories();
    void updateServiceRepositoriesWithCompletionHandler(VLAction::CompletionHandler completionHandler);

    void addRemote();
    void addSVNRemote();
    // A Subversion connection adds a git-svn remote with the layout.
    void addRemoteWithName(const QString& name, const VLGitRemoteConnectionPtr& connection,
                           const ZODivSVNLayout& svnLayout = {});
    void deleteRemotes(const QList<std::shared_ptr<VLGitRemote>>& remotes);
    void performDeleteRemotesWithRemoteInfos(const QList<VLGitRemoteInfo>& remoteInfos);
    void editFetchURLForRemote(const std::shared_ptr<VLGitRemote>& remote);
    void editPushURLForRemote(const std::shared_ptr<VLGitRemote>& remote);
    // No connection removes the separate push URL.
    void setRemoteConnection(const VLGitRemoteConnectionPtr& connection, const VLGitRemoteInfo& remoteInfo,
                             VLGitRemoteConnectionType side);
    // After an alert; pushes then go to the fetch URL.
    void confirmUnsetPushURLForRemote(const std::shared_ptr<VLGitRemote>& remote);

    // Whether "Fetch All" and automatic fetches leave the remote out; the undo sets the other value.
    // `onFailed` runs once git refused the change and its error was presented.
    void setSkipsFetchAll(bool skipsFetchAll, const VLGitRemoteInfo& remoteInfo,
                          std::function<void()> onFailed = {});

    // The refspec sheet, then the change of that list; the lists of Git remotes have undo steps,
    // git-svn's mappings none. The refspec texts are those of the remote's list.
    void addRefSpecForRemote(const std::shared_ptr<VLGitRemote>& remote, VLGitRefSpecType type);
    void editRefSpecForRemote(const std::shared_ptr<VLGitRemote>& remote, VLGitRefSpecType type,
                              const QString& refSpec);
    void confirmDeleteRefSpecForRemote(const std::shared_ptr<VLGitRemote>& remote, VLGitRefSpecType type,
                                       const QString& refSpec);
    // No old text adds, no new text deletes.
    void changeRefSpec(const VLGitRemoteInfo& remoteInfo, VLGitRefSpecType type, const QString& oldRefSpec,
                       const QString& newRefSpec);

    void renameRemote(const std::shared_ptr<VLGitRemote>& remote);
    void renameRemoteWithName(const QString& name, const QString& newName);

    // After an alert; each branch is pushed away on its own, and each failure is shown.
    void deleteRemoteBranches(const QList<std::shared_ptr<VLGitRemoteBranch>>& remoteBranches);
    void performDeleteRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo);
    void renameRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    // The new name without the remote's name.
    void performRenameRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                                   const QString& theNewRefName);

private:
    // Refused, with a message, once the remote's URL is no longer the one added.
    void undoAddRemote(const QString& name, const VLGitRemoteConnectionPtr& connection,
                       const ZODivSVNLayout& svnLayout);
    // Refused, with a message, once the branch under its new name is gone.
    void undoRenameRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo, const QString& theNewRefName);
    void editURLForRemote(const std::shared_ptr<VLGitRemote>& remote, VLGitRemoteConnectionType side);
    // The prompt session of the added connection is the add sheet's: what the user typed for its
    // check answers the fetch. A git-svn remote's URL and layout say what the user is told when the
    // fetch brings no branches.
    void fetchRemoteNamed(const QString& name, const VLGitRemoteConnection& added,
                          const ZODivSVNLayout& svnLayout);
    void tellWhenSVNRemoteBroughtNoBranches(const QString& name, const QString& typedURL,
                                            const ZODivSVNLayout& svnLayout);
};
