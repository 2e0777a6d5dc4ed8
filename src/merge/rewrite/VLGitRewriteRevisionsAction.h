#pragma once

#include "VLGitRewrite.h"
#include "VLGitWorkingCopyAction.h"

class VLGitRewriteManager;

// Rewrites commits of the current branch as a history rewrite of the working copy; observers see
// it as a merge from start to end. git stashes local changes around the rewrite itself, so the
// action asks for no auto-stash. A stop on conflicts ends it with VLGitMergeConflictError.
class VLGitRewriteRevisionsAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitRewriteRevisionsAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitRewriteRevisionsAction() override;

    const VLGitRewrite& rewrite() const { return m_rewrite; }
    void setRewrite(const VLGitRewrite& rewrite) { m_rewrite = rewrite; }
    // HEAD before and after the run, as git had them; empty until it ran.
    const QString& originalHeadCommitHash() const { return m_originalHeadCommitHash; }
    const QString& headCommitHash() const { return m_headCommitHash; }

    bool createsLeaseValue() const override { return true; }
    // Stopped on conflicts, the rewrite goes on at the user's Continue: the upstream it started
    // from is the lease, as for a rebase.
    bool createsLeaseValueDespiteError() const override;
    // Ended while git goes on, the rewrite would still be made, with no step to undo it.
    bool isCancellable() const override { return !m_isRewriting; }

protected:
    void main() override;
    void actionDidStart() override;
    void actionDidFinish() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;

private:
    VLGitRewrite m_rewrite;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
    std::shared_ptr<VLGitRewriteManager> m_manager;
    bool m_isRewriting = false;
};
