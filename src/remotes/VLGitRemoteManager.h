#pragma once

#include "VLGitManager.h"
#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteInfo.h"
#include "VLGitTagsOnRemotes.h"

#include <QStringList>

struct ZODivSVNLayout;
enum class VLGitRefSpecType;

// The one entry point for work on a repository's remotes: builds the operation, runs it on the
// repository's queue and posts what changed. Asynchronous handlers run on the worker thread that
// ended the operation.
class VLGitRemoteManager : public VLGitManager {
public:
    explicit VLGitRemoteManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRemoteManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the remote records; posts the remotes-did-update notification with what changed
    // (without a changeset after a failure), then calls the handler.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);

    bool addRemoteWithName(const QString& name, const QString& url, ErrorPtr* error);
    void addRemoteWithName(const QString& name, const QString& url, CompletionHandler completionHandler);
    void addSVNRemoteWithName(const QString& name, const QString& url, const ZODivSVNLayout& layout,
                              CompletionHandler completionHandler);
    bool rename(const QString& name, const QString& newName, ErrorPtr* error);
    void rename(const QString& name, const QString& newName, CompletionHandler completionHandler);
    bool deleteRemotesWithNames(const QStringList& names, ErrorPtr* error);
    // Each remote's configuration sections go into `removedSections` when given, as they were.
    void deleteRemotesWithNames(const QStringList& names,
                                const std::shared_ptr<VLGitRemovedRemoteSections>& removedSections,
                                CompletionHandler completionHandler);
    // VLGitRemoteConfigurationOperation::deleteAddedRemoteOperation.
    void deleteAddedRemote(const QString& name, const QString& url, CompletionHandler completionHandler);

    // One side of a remote's connection in its configuration; removing keeps the fetch URL.
    bool storeDownstreamRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                         const VLGitRemoteInfo& remoteInfo, ErrorPtr* error);
    bool storeUpstreamRemoteConnection(const VLGitRemoteConnectionPtr& connection,
                                       const VLGitRemoteInfo& remoteInfo, ErrorPtr* error);
    bool removeDownstreamRemoteConnectionForRemoteInfo(const VLGitRemoteInfo& remoteInfo, ErrorPtr* error);
    bool removeUpstreamRemoteConnectionForRemoteInfo(const VLGitRemoteInfo& remoteInfo, ErrorPtr* error);
    // The same without blocking the caller behind other work of the queue; no connection removes
    // the side (the fetch URL stays).
    void storeRemoteConnection(const VLGitRemoteConnectionPtr& connection, const VLGitRemoteInfo& remoteInfo,
                               VLGitRemoteConnectionType side, CompletionHandler completionHandler);

    // Asks each remote which of the tags it has now; the returned function stops the asking.
    VLGitTagsOnRemotes::Stop findTagsOnRemotes(const QStringList& tagNames,
                                               VLGitTagsOnRemotes::Completion completion);

    // Re-creates deleted remotes from their snapshots; the first failure is the handler's.
    void restoreRemotesWithInfos(const QList<VLGitRemoteInfo>& remoteInfos,
                                 CompletionHandler completionHandler);

    // One refspec of the remote's list of that type: added without an old text, deleted without a
    // new one, else replaced in its place (nothing when another change removed it).
    void changeRefSpec(const VLGitRemoteInfo& remoteInfo, VLGitRefSpecType type, const QString& oldRefSpec,
                       const QString& newRefSpec, CompletionHandler completionHandler);
    // Whether "Fetch All" and automatic fetches leave the remote out.
    void setSkipsFetchAll(bool skipsFetchAll, const VLGitRemoteInfo& remoteInfo,
                          CompletionHandler completionHandler);

    // A push to the branch's remote deleting the branch there, or renaming it there in one atomic
    // push; both refuse when the branch moved since the last fetch (the info's commit), the rename
    // also when the new name is taken.
    void deleteRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                            CompletionHandler completionHandler);
    // The deletion leased on another commit the branch should still be at there.
    void deleteRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo, const QString& leaseCommitHash,
                            CompletionHandler completionHandler);
    void renameRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo, const QString& theNewRefName,
                            CompletionHandler completionHandler);

    // The remote operations registered with the repository's queue, and the cancel of one.
    QStringList allRemoteOperationUUIDs() const;
    void cancelRemoteOperationWithUUID(const QString& identifier) const;
};
