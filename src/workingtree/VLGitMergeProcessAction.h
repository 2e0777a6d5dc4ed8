#pragma once

#include "VLGitAction.h"
#include "VLGitMergeProcessStep.h"

#include <QStringList>

// Cherry-picks or reverts commits, or aborts or continues the merge, rebase, cherry-pick or revert
// in progress; afterwards branches and the working tree are reloaded, also after a failure, which
// may have left a process in progress or moved it on a step.
class VLGitMergeProcessAction : public VLGitAction {
public:
    VLGitMergeProcessAction(const std::shared_ptr<VLGitRepository>& repository, VLGitMergeProcessStep step);

    VLGitMergeProcessStep step() const { return m_step; }
    // The commits to cherry-pick or revert, in the order they are applied.
    const QStringList& revisions() const { return m_revisions; }
    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    bool needsLockUndo() const override { return true; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    void setReloadFlags();

    const VLGitMergeProcessStep m_step;
    QStringList m_revisions;
};
