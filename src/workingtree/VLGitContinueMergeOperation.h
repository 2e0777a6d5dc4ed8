#pragma once

#include "VLGitMergeProcessOperation.h"

// Goes on with the rebase, cherry-pick, revert or patch series in progress, skipping a step only
// when asked: a skip resets the files (losing what the user left there), while git's continue
// keeps the author and drops a rebase step the resolution emptied. A merge is ended by committing:
// for it, and with nothing in progress, it does nothing.
class VLGitContinueMergeOperation : public VLGitMergeProcessOperation {
public:
    using VLGitMergeProcessOperation::VLGitMergeProcessOperation;

    QString title() const override;
    bool skipsCurrentStep() const { return m_skipsCurrentStep; }
    void setSkipsCurrentStep(bool skips) { m_skipsCurrentStep = skips; }

protected:
    void execute() override;

private:
    bool m_skipsCurrentStep = false;
};
