#pragma once

#include "VLGitRefsManaging.h"

// What the refs area does for the shared pieces below it: the reload parts of remotes, branches,
// tags and stashes, and the branch lease and auto-stash of the shared actions, each command through
// the repository's branch or stash manager.
class VLGitRefsManagers : public VLGitRefsManaging {
public:
    // Installs the reload parts and the refs of the shared actions. Run at start, on the main thread.
    static void install();

    explicit VLGitRefsManagers(const std::shared_ptr<VLGitRepository>& repository);

    void setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                            const QString& branchRefName, CompletionHandler completionHandler) override;
    void saveStashWithMessage(const QString& message, SaveStashCompletionHandler completionHandler) override;
    void popStash(const VLGitStashInfo& stashInfo, CompletionHandler completionHandler) override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
};
