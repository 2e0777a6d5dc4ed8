#pragma once

#include "Error.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLGitBranch;
class VLGitRepository;

// The remote work of deleting a branch together with the remote branch it tracks, and of undoing
// that: the remotes area installs it at start, as refs cannot reach the remote managers.
class VLGitTrackedRemoteBranchTransfers {
public:
    // The tracked remote branch as the deletion found it.
    struct RemoteBranch {
        QString remoteName;   // "origin"
        QString fullRefName;  // "refs/remotes/origin/feature/topic"
        QString localRefName; // "feature/topic", its name on the remote
        QString commitHash;
        bool operator==(const RemoteBranch&) const = default;
    };
    using Completion = std::function<void(const ErrorPtr& error)>;
    // Deletes the branch on its remote; the completion runs on any thread.
    using Deleter = std::function<void(const std::shared_ptr<VLGitRepository>& repository,
                                       const RemoteBranch& remoteBranch, Completion completion)>;
    // Pushes the remote branch's commit (the local branch's, when unknown) to the remote under the
    // remote branch's name, never forced.
    using Publisher =
        std::function<void(const std::shared_ptr<VLGitRepository>& repository, const QString& branchName,
                           const RemoteBranch& remoteBranch, Completion completion)>;

    static void install(Deleter deleter, Publisher publisher);
    // The remote branch a branch tracks; none when it tracks a local branch or nothing.
    static std::optional<RemoteBranch> trackedRemoteBranchOfBranch(const VLGitBranch& branch);
    static void deleteRemoteBranch(const std::shared_ptr<VLGitRepository>& repository,
                                   const RemoteBranch& remoteBranch, Completion completion);
    static void publishBranch(const std::shared_ptr<VLGitRepository>& repository, const QString& branchName,
                              const RemoteBranch& remoteBranch, Completion completion);
};
