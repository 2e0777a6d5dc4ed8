#pragma once

#include "VLGitMergeCommandAction.h"

// The undo of a merge-like command: the process in progress aborted, HEAD's branch back on the
// commit the command started from, local changes kept (refused where they would be overwritten).
// Given the commit the command ended on, a HEAD that moved elsewhere since is refused.
// The submodules the command moved and updated are updated again to where the start records them.
class VLGitReturnToCommitAction : public VLGitMergeCommandAction {
public:
    explicit VLGitReturnToCommitAction(const std::shared_ptr<VLGitRepository>& repository);

    const QString& targetCommitHash() const { return m_targetCommitHash; }
    void setTargetCommitHash(const QString& commitHash) { m_targetCommitHash = commitHash; }
    const QString& resultCommitHash() const { return m_resultCommitHash; }
    void setResultCommitHash(const QString& commitHash) { m_resultCommitHash = commitHash; }
    // The record of where the branch was stays until the caller discards it: an undo whose replay
    // follows, which a kill may cut short too.
    void setKeepsSafeguard(bool keeps) { m_keepsSafeguard = keeps; }

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;

private:
    QString m_targetCommitHash;
    QString m_resultCommitHash;
    bool m_keepsSafeguard = false;
};
