/*
 * Copies the Git layer's merge state into a VLGitMergeStatus value. Empty strings become absent
 * values on the way, so callers and the defaulted comparison meet one form of "none". Without a
 * merge mode only the bisect start is carried over, and the other fields keep their defaults.
 */
#include "VLGitMergeStatus.h"

#include "VLGitHelpers.h"
#include "ZODivMergeState.h"

namespace {

std::optional<QString> textOrNone(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

VLGitMergeStatus VLGitMergeStatus::mergeStatusWithGitMergeState(const ZODivMergeState& state)
{
    VLGitMergeStatus status;
    // The interactive rebase number is taken as it is and skips the helper's mapping, so the state
    // must carry the enum's own value for it.
    status.m_mergeMode = state.currentMergeMode == unsigned(VLGitMergeMode::VLGitMergeModeInteractiveRebase)
                             ? VLGitMergeMode::VLGitMergeModeInteractiveRebase
                             : VLGitHelpers::mergeModeFromGitMergeMode(state.currentMergeMode);
    // Set before the early return: a bisect can be in progress with no merge mode.
    status.m_bisectStart = textOrNone(state.bisectStart);
    if (status.m_mergeMode == VLGitMergeMode::None)
        return status;
    status.m_originalRevision = textOrNone(state.originalRevision);
    status.m_mergedRevision = textOrNone(state.mergedRevision);
    status.m_nextSequenceRevision = textOrNone(state.nextSequenceRevision);
    status.m_nextSequenceStep = state.nextSequenceStep;
    status.m_lastSequenceStep = state.lastSequenceStep;
    status.m_stoppedExecCommand = textOrNone(state.stoppedExecCommand);
    status.m_isBeforeCheckoutOfNewBase = state.isBeforeCheckoutOfNewBase;
    status.m_signsAsStarted = state.signsAsStarted;
    status.m_mergeCommitMessage = textOrNone(state.mergeCommitMessage);
    status.m_mergeTimestamp = state.mergeTimestamp;
    status.m_hasUnappliedPatch = state.hasUnappliedPatch;
    status.m_isSquashingIntoHEAD = state.isSquashingIntoHEAD;
    status.m_isStoppedCommitPending = state.isStoppedCommitPending;
    status.m_lastSequenceRevision = textOrNone(state.lastSequenceRevision);
    status.m_autostash = textOrNone(state.autostash);
    status.m_rebasedBranch = textOrNone(state.rebasedBranch);
    return status;
}
