#include "VLMergeRepositoryCommands.h"

#include "VLGitMergeProcessInfo.h"

#include <algorithm>

void VLMergeRepositoryCommands::addMergeSequenceStep(VLGitMergeProcessInfo& info) const
{
    info.setCurrentSequenceStep(info.currentSequenceStep() + 1);
    VLGitMergeSequenceStep step;
    step.setStepNumber(info.currentSequenceStep());
    info.steps().append(step);
}

void VLMergeRepositoryCommands::invalidateMergeSequenceSteps(VLGitMergeProcessInfo& info) const
{
    const qint64 current = std::max<qint64>(info.currentSequenceStep(), 0);
    if (current < info.steps().size())
        info.steps().resize(current);
}

void VLMergeRepositoryCommands::setWorkingTreeSnapshotter(WorkingTreeSnapshotter snapshotter)
{
    m_snapshotter = std::move(snapshotter);
}

void VLMergeRepositoryCommands::updateSnapshotsInMergeProcessInfo(VLGitMergeProcessInfo& info) const
{
    // Before the first step, or past the last, there is no step to hold the snapshot.
    const qint64 current = info.currentSequenceStep();
    if (current < 1 || current > info.steps().size() || !m_snapshotter)
        return;
    const QVariant snapshot = m_snapshotter();
    if (!snapshot.isNull())
        info.steps()[current - 1].setSnapshot(snapshot);
}
