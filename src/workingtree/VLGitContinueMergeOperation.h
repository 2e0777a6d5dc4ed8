#pragma once

#include "VLGitMergeProcessOperation.h"

// Goes on with the rebase, cherry-pick or revert in progress; a rebase may skip its current step
// instead. A merge is ended by committing: for it, and with nothing in progress, it does nothing.
class VLGitContinueMergeOperation : public VLGitMergeProcessOperation {
public:
    using VLGitMergeProcessOperation::VLGitMergeProcessOperation;

    bool skipsRebaseStep() const { return m_skipsRebaseStep; }
    void setSkipsRebaseStep(bool skips) { m_skipsRebaseStep = skips; }

    QString title() const override;

protected:
    void execute() override;

private:
    bool m_skipsRebaseStep = false;
};
