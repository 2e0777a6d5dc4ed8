#pragma once

#include "VLGitBranchInfo.h"
#include "VLGitBranchSettings.h"
#include "VLGitManager.h"
#include "ZODivBranchCommands.h"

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

    // Each command below exists twice: synchronously (waits for the operation and answers its
    // outcome, the error in the out-parameter) and asynchronously (the handler runs on the worker
    // thread that ended the operation). Both post the repository-did-change notification after the
    // run, also after a failure.
    enum CreateBranchOptions : unsigned { CreateBranchOptionTrack = 1 };
    using CreateBranchCompletionHandler =
        std::function<void(const QString& createdCommitHash, const ErrorPtr& error)>;
    // The start revision is a full ref name or a commit hash; tracking sets the start branch as
    // upstream. Answers the commit the branch was created at.
    void createBranchWithName(const QString& name, const QString& startRevision, unsigned options,
                              CreateBranchCompletionHandler completionHandler);
    std::optional<QString> createBranchWithName(const QString& name, const QString& startRevision,
                                                unsigned options, ErrorPtr* error);
    // Deletes the branch only while it still points at the commit.
    void deleteBranchWithName(const QString& name, const QString& atCommitHash,
                              CompletionHandler completionHandler);
    bool deleteBranchWithName(const QString& name, const QString& atCommitHash, ErrorPtr* error);

    using RefNamesCompletionHandler = std::function<void(const QStringList& refNames, const ErrorPtr& error)>;
    using DeletedBranchesCompletionHandler = std::function<void(
        const QStringList& refNames, const VLGitBranchSettings& branchSettings, const ErrorPtr& error)>;
    // Unforced, branches that are not fully merged stay and are named in the error (code 8); the
    // names of the branches that were deleted, and their settings, are handed on also
    // after a failure.
    void deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                    DeletedBranchesCompletionHandler completionHandler);
    bool deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                    QStringList* deletedRefNames, ErrorPtr* error);
    // Re-creates branches of the snapshots that do not exist (again) with their settings as the
    // deletion read them, else their upstreams; hands on the names of those that came back.
    void restoreBranches(const QList<VLGitBranchInfo>& branchInfos, const VLGitBranchSettings& branchSettings,
                         RefNamesCompletionHandler completionHandler);
    bool restoreBranches(const QList<VLGitBranchInfo>& branchInfos, QStringList* restoredRefNames,
                         ErrorPtr* error);
    // Never replaces a branch of the new name.
    void renameBranchWithRefName(const QString& refName, const QString& newRefName,
                                 CompletionHandler completionHandler);
    bool renameBranchWithRefName(const QString& refName, const QString& newRefName, ErrorPtr* error);
    // The upstream is a full ref name.
    void setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                     CompletionHandler completionHandler);
    bool setUpstream(const QString& upstreamRefName, const QString& branchRefName, ErrorPtr* error);
    using UpstreamEntriesCompletionHandler =
        std::function<void(const QList<std::pair<QString, QString>>& removedEntries, const ErrorPtr& error)>;
    // Also an upstream whose ref is gone; hands on the settings it removed, for restoreUpstreamEntries.
    void unsetUpstreamForBranchWithRefName(const QString& branchRefName,
                                           UpstreamEntriesCompletionHandler completionHandler);
    std::optional<QList<std::pair<QString, QString>>>
    unsetUpstreamForBranchWithRefName(const QString& branchRefName, ErrorPtr* error);
    void restoreUpstreamEntries(const QString& branchRefName,
                                const QList<std::pair<QString, QString>>& entries,
                                CompletionHandler completionHandler);
    bool restoreUpstreamEntries(const QString& branchRefName,
                                const QList<std::pair<QString, QString>>& entries, ErrorPtr* error);
    // The lease values are kept only while the branch is not behind its upstream.
    void setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                            const QString& branchRefName, CompletionHandler completionHandler);
    bool setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                            const QString& branchRefName, ErrorPtr* error);
    void removeLeaseRefValueForBranch(const QString& branchRefName, CompletionHandler completionHandler);
    bool removeLeaseRefValueForBranch(const QString& branchRefName, ErrorPtr* error);

    // The commits that checking out the revision would leave reachable from no branch, tag or
    // remote branch; the handler runs on the worker thread.
    using CommitsLeftBehindCompletionHandler =
        std::function<void(const ZODivCommitsLeftBehind& commitsLeftBehind, const ErrorPtr& error)>;
    void commitsLeftBehindByCheckingOut(const QString& revision,
                                        CommitsLeftBehindCompletionHandler completionHandler);

private:
    void enqueueBranchCommand(const VLGitRepositoryOperationPtr& operation,
                              CompletionHandler completionHandler);
    bool runBranchCommand(const VLGitRepositoryOperationPtr& operation, ErrorPtr* error);
};
