#pragma once

#include "VLGitRemoteActivity.h"
#include "VLGitRemoteOperation.h"
#include "ZODivRefSpec.h"

#include <optional>

// Bits of a push's options.
inline constexpr quint64 VLGitPushOptionTags = 1;
inline constexpr quint64 VLGitPushOptionForce = 2;
inline constexpr quint64 VLGitPushOptionForceWithLease = 4;
inline constexpr quint64 VLGitPushOptionRecurseSubmodulesCheck = 8;
inline constexpr quint64 VLGitPushOptionRecurseSubmodulesOnDemand = 16;

// `git push` of a refspec (or git's default push of the current branch) to a remote, or to the
// repository itself. It waits only for writes on remotes. To a git-svn remote it is `git svn
// dcommit` of the checked-out branch, a write of the working tree and the branches.
class VLGitPushOperation : public VLGitRemoteOperation {
public:
    VLGitPushOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                       const std::shared_ptr<VLGitRepository>& repository,
                       std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec,
                       QString leaseValueCommitHash, quint64 options);

    // None for a git-svn remote: dcommit takes no refspec, so its run names the remote alone.
    QString refSpec() const override;
    quint64 options() const { return m_options; }
    // The commit the remote ref must still hold; used only with the lease bit.
    const QString& leaseValueCommitHash() const { return m_leaseValueCommitHash; }

    VLGitRemoteOperationType remoteOperationType() const override { return VLGitRemoteOperationType::Push; }
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    void executeSVNDCommit(const std::optional<ZODivRefSpec>& refSpec);

    const QString m_refSpec;
    const QString m_leaseValueCommitHash;
    const quint64 m_options;
};
