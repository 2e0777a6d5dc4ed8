#pragma once

#include "VLGitFetchResult.h"
#include "VLGitLFSTransferOperation.h"
#include "VLGitManager.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"

#include <optional>

class VLGitPullOperation;

// Fetch, pull and push of one repository, each an operation on its queue (the remote manager lists
// and cancels them). Every command posts that remote activity started when it is enqueued and that
// it finished before it calls back; the handlers run on the worker thread that ended the operation.
class VLGitRemoteTransferManager : public VLGitManager {
public:
    using FetchCompletionHandler =
        std::function<void(const std::optional<VLGitFetchResult>& fetchResult, const ErrorPtr& error)>;
    // The pull that ended, for what it found out; null when it is gone.
    using PullCompletionHandler = std::function<void(const VLGitPullOperation* pull, const ErrorPtr& error)>;

    explicit VLGitRemoteTransferManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRemoteTransferManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // The remote's configured refspecs when refSpec is empty. No result after a cancel. An
    // unattended fetch (the automatic one) asks nobody for a secret or a host key.
    void fetchRemote(const VLGitRemoteInfo& remoteInfo, const QString& refSpec, quint64 options,
                     FetchCompletionHandler completionHandler, bool unattended = false);
    // A bare URL (a pull request's fork) through the connection given, with the refspec given.
    void fetchRemoteURL(VLGitRemoteConnectionPtr remoteConnection, const QString& refSpec,
                        FetchCompletionHandler completionHandler);
    // Without a remote, a branch of the repository itself. The operation, for its cancel.
    // `fetchedHandler` is called once, on the pull's thread, as git goes on from its fetch to merge
    // or rebase.
    std::weak_ptr<VLGitRepositoryOperation> pullRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                                       const QString& refSpec, quint64 options,
                                                       PullCompletionHandler completionHandler,
                                                       std::function<void()> fetchedHandler);
    void pushRemote(const std::optional<VLGitRemoteInfo>& remoteInfo, const QString& refSpec,
                    const QString& leaseValueCommitHash, quint64 options,
                    CompletionHandler completionHandler);
    // A local branch or tag pushed to a full ref name of a Git remote, never forced; on a git-svn
    // remote an SVN branch or tag ("refs/heads/<name>" or "refs/tags/<name>") made from it.
    void publishRef(const VLGitRemoteInfo& remoteInfo, const QString& localRefName,
                    const QString& remoteRefName, quint64 options, CompletionHandler completionHandler);
    // Deletes a ref of the remote only while it still holds the published object (a lease on it);
    // refused on a git-svn remote.
    void unpublishRef(const VLGitRemoteInfo& remoteInfo, const QString& remoteRefName,
                      const QString& publishedObjectHash, CompletionHandler completionHandler);

    // Git LFS objects from or to the remote.
    void transferLFSObjects(const VLGitRemoteInfo& remoteInfo, VLGitLFSTransferOperation::Kind kind,
                            CompletionHandler completionHandler);

private:
    void enqueueRemoteCommand(const VLGitRepositoryOperationPtr& operation,
                              CompletionHandler completionHandler);
};
