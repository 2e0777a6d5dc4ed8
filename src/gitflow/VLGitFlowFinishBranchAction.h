#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitWorkingCopyAction.h"

#include <functional>

class VLGitBranch;
class VLGitFlowOperation;

// Finishes a feature, release or hotfix: checks the branch out, then has the script finish it; the
// remote branch is always kept. Whatever the script leaves (a merge with conflicts, say) is what the
// reload of branches, tags and status shows afterwards.
class VLGitFlowFinishBranchAction : public VLGitWorkingCopyAction {
public:
    VLGitFlowFinishBranchAction(const std::shared_ptr<VLGitRepository>& repository, VLGitFlowBranchKind kind,
                                std::shared_ptr<VLGitBranch> branch, quint64 options);

    // Release and hotfix: the message (null while tagging is skipped) and the chosen signing key.
    void setTag(const QString& tagMessage, const QString& gpgKeyFingerprint);

protected:
    void main() override;
    void actionNeedsAutoStash() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;
    bool cancelMainAction() override;

private:
    // A release or hotfix whose version tag passed its check, or a feature: the finish begins here.
    void checkOutBranch();
    // Runs then() unless the version tag is refused, which ends the action with the refusal.
    void checkVersionTag(std::function<void()> then);
    void actionDidPerformCheckoutAction();
    QString kindWord() const { return gitFlowBranchKindWord(m_kind); }

    const VLGitFlowBranchKind m_kind;
    const std::shared_ptr<VLGitBranch> m_branch;
    const QString m_name;
    const quint64 m_options;
    QString m_tagMessage;
    QString m_gpgKeyFingerprint;
    // The script's run, once the branch is checked out.
    std::weak_ptr<VLGitFlowOperation> m_operation;
};
