#pragma once

#include "VLGitBranchInfo.h"
#include "VLGitManager.h"

#include <QStringList>

// The branch commands of one repository, run on its queue.
class VLGitBranchManager : public VLGitManager {
public:
    explicit VLGitBranchManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitBranchManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Refreshes the branch records; posts the branches-did-update notification with what changed
    // (without a changeset after a failure), then calls the handler on the worker thread.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);

    enum CreateBranchOptions : unsigned { CreateBranchOptionTrack = 1 };
    using CreateBranchCompletionHandler =
        std::function<void(const QString& createdCommitHash, const ErrorPtr& error)>;
    // The start revision is a full ref name or a commit hash; tracking sets the start branch as
    // upstream. Posts the repository-did-change notification.
    void createBranchWithName(const QString& name, const QString& startRevision, unsigned options,
                              CreateBranchCompletionHandler completionHandler);
    // Deletes the branch only while it still points at the commit.
    void deleteBranchWithName(const QString& name, const QString& atCommitHash,
                              CompletionHandler completionHandler);

    // The commands below post the repository-did-change notification, also after a failure, then
    // call the handler on the worker thread.
    using RefNamesCompletionHandler = std::function<void(const QStringList& refNames, const ErrorPtr& error)>;
    // Unforced, branches that are not fully merged stay and are named in the error (code 8); the
    // handler gets the names of the branches that were deleted, also after a failure.
    void deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                    RefNamesCompletionHandler completionHandler);
    // Re-creates branches of the snapshots that do not exist (again) and their upstreams; the handler
    // gets the names of those that came back.
    void restoreBranches(const QList<VLGitBranchInfo>& branchInfos,
                         RefNamesCompletionHandler completionHandler);
    // Never replaces a branch of the new name.
    void renameBranchWithRefName(const QString& refName, const QString& newRefName,
                                 CompletionHandler completionHandler);
    // The upstream is a full ref name.
    void setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                     CompletionHandler completionHandler);
    void unsetUpstreamForBranchWithRefName(const QString& branchRefName, CompletionHandler completionHandler);
    // The lease values are kept only while the branch is not behind its upstream.
    void setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                            const QString& branchRefName, CompletionHandler completionHandler);
    void removeLeaseRefValueForBranch(const QString& branchRefName, CompletionHandler completionHandler);

private:
    void enqueueBranchCommand(const VLGitRepositoryOperationPtr& operation,
                              CompletionHandler completionHandler);
};
