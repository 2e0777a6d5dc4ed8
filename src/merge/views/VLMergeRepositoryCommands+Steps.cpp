#include "VLMergeRepositoryCommands.h"

#include "VLAppErrors.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryController", text);
}

QString processName(const VLGitMergeProcessInfo& info)
{
    switch (info.originalMethodType()) {
    case VLGitMergeMethodType::Rebase:
    case VLGitMergeMethodType::InteractiveRebase:
        return localized("rebase");
    case VLGitMergeMethodType::CherryPick:
        return localized("cherry-pick");
    case VLGitMergeMethodType::Revert:
        return localized("revert");
    case VLGitMergeMethodType::Merge:
    case VLGitMergeMethodType::None:
        break;
    }
    return localized("merge");
}

} // namespace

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

bool VLMergeRepositoryCommands::refusesStepOverStopEndedOutside(
    const std::shared_ptr<VLGitMergeProcessInfo>& info, const QString& stepTitle) const
{
    // A record that knows its end was ended here; one at a stop whose process git no longer has
    // (or has another) was ended in a terminal. Going back from that stop would reset the commit
    // made there away, or abort the process begun since, resolution and all.
    if (!info || !info->resultCommitHash().isEmpty() || info->currentSequenceStep() < 1 ||
        VLGitMergeProcessInfoManager::sharedManager().recordedMergeProcessInfoInProgressForRepository(
            *repository()) == info)
        return false;
    VLGitMergeProcessInfoManager::sharedManager().removeMergeProcessInfo(info, *repository());
    presentError(VLAppErrors::appValidationErrorWithTitle(
        localized("Can't %1").arg(stepTitle),
        localized("The %1 was committed or aborted outside Velto since, so the stop this step goes back "
                  "from is gone. Nothing was changed.")
            .arg(processName(*info))));
    return true;
}
