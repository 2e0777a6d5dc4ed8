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
