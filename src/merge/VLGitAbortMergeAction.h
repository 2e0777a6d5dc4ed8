#pragma once

#include "VLGitMergeCommandAction.h"

class VLGitMergeProcessInfo;

// Ends the merge, rebase, cherry-pick or revert in progress with everything as before it. It
// carries the merge-process record its command took off the stack, for the undo step.
class VLGitAbortMergeAction : public VLGitMergeCommandAction {
public:
    explicit VLGitAbortMergeAction(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLGitMergeProcessInfo>& mergeProcessInfo() const { return m_mergeProcessInfo; }
    void setMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info)
    {
        m_mergeProcessInfo = info;
    }

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;
    QString endNotificationName() const override;

private:
    std::shared_ptr<VLGitMergeProcessInfo> m_mergeProcessInfo;
};
