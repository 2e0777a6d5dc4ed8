#pragma once

#include "VLGitRewrite.h"
#include "VLGitWorkingCopyAction.h"

class VLGitRewriteManager;

// Takes a rewrite back (VLGitRewriteManager::undoRewrite): aborts it while it is in progress,
// else resets to the commit before it while HEAD is still the commit it made. Reloads branches
// and the working tree.
class VLGitUndoRewriteAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitUndoRewriteAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitUndoRewriteAction() override;

    void setRewrite(const VLGitRewrite& rewrite) { m_rewrite = rewrite; }
    void setHeadCommitHashes(const QString& originalHeadCommitHash, const QString& headCommitHash)
    {
        m_originalHeadCommitHash = originalHeadCommitHash;
        m_headCommitHash = headCommitHash;
    }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;

private:
    VLGitRewrite m_rewrite;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
    std::shared_ptr<VLGitRewriteManager> m_manager;
};
