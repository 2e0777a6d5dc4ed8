#pragma once

#include "VLGitMergeCommandAction.h"

// Goes on with the rebase, cherry-pick or revert in progress, or ends a merge (squash merges too)
// by committing what is staged with the commit message, as the composer would.
class VLGitContinueMergeAction : public VLGitMergeCommandAction {
public:
    explicit VLGitContinueMergeAction(const std::shared_ptr<VLGitRepository>& repository);

    // The message a merge is committed with; empty: the one git prepared.
    const QString& commitMessage() const { return m_commitMessage; }
    void setCommitMessage(const QString& message) { m_commitMessage = message; }
    // The commit or patch stopped at is left out instead, as git's skip; the message goes unused.
    bool skipsCurrentStep() const { return m_skipsCurrentStep; }
    void setSkipsCurrentStep(bool skips) { m_skipsCurrentStep = skips; }

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;
    QString startNotificationName() const override;
    QString endNotificationName() const override;

private:
    QString m_commitMessage;
    bool m_skipsCurrentStep = false;
};
