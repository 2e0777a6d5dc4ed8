#pragma once

#include "VLGitRemoteActivity.h"
#include "VLGitRemoteOperation.h"

#include <optional>

// Bits of a pull's options; 2 is unused.
inline constexpr quint64 VLGitPullOptionRebase = 1;
inline constexpr quint64 VLGitPullOptionVerifySignatures = 4;

// `git pull` of a remote branch (or, without a remote, of a branch of the repository itself) into
// the checked-out branch; of a git-svn remote, `git svn rebase`. A write of the working tree and the remotes:
// it waits for every other operation on either.
class VLGitPullOperation : public VLGitRemoteOperation {
public:
    VLGitPullOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                       const std::shared_ptr<VLGitRepository>& repository,
                       std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec, quint64 options);

    QString refSpec() const override;
    quint64 options() const { return m_options; }
    // After a merging pull that fetched a rewritten (force-pushed) remote branch: the commits the
    // branch still has from the remote branch's old history that its new one dropped; 0 else.
    int commitsKeptThatTheRemoteDropped() const { return m_commitsKeptThatTheRemoteDropped; }
    // The remote-tracking branch the fetch moves ("refs/remotes/origin/main"); empty when none.
    QString trackingRefName() const;
    // Whether git has fetched and gone on to merge or rebase, as its output so far tells.
    bool hasFetched() const;
    // Called once, on the pull's thread, as git's output first shows that it has fetched; set
    // before the pull is enqueued.
    void setFetchedHandler(std::function<void()> handler) { m_fetchedHandler = std::move(handler); }

    VLGitRemoteOperationType remoteOperationType() const override { return VLGitRemoteOperationType::Pull; }
    // Stops the pull while it fetches; once git merges or rebases, the pull runs to its end, as a
    // merge or rebase does, whoever cancels (the activity log's Cancel too).
    void cancel() override;
    QVariantMap parameters() const override;

protected:
    void execute() override;
    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;
    void gitProgressDidChange() override;

private:
    int countCommitsKeptThatTheRemoteDropped(const QString& tipBeforeFetch) const;

    const QString m_refSpec;
    const quint64 m_options;
    int m_commitsKeptThatTheRemoteDropped = 0;
    std::function<void()> m_fetchedHandler;
    bool m_hasToldFetched = false;
};
