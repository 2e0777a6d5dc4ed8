/*
 * Redirects two steps of the inherited clone action for git-svn: how the clone is started and
 * which remote gets the connection.
 */
#include "VLGitCloneSVNRepositoryAction.h"

#include "VLGitCloneManager.h"
#include "VLGitRepository.h"

QString VLGitCloneSVNRepositoryAction::startClone(VLGitCloneManager& cloneManager,
                                                  std::function<void(const ErrorPtr&)> handler)
{
    return cloneManager.cloneSVNRepositoryAtRemoteURL(remoteConnection()->remoteURL, destinationURL(),
                                                      remoteConnection(), options(), std::move(handler));
}

std::shared_ptr<VLGitRemote> VLGitCloneSVNRepositoryAction::clonedRemote() const
{
    // Needs repository() to be set; a clone without remotes answers null.
    const auto remotes = repository()->allRemotes();
    return remotes.isEmpty() ? nullptr : remotes.first();
}
