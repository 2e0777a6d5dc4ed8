#pragma once

#include "VLGitEnumerations.h"

#include <QString>
#include <optional>

struct ZODivMergeState;

// The merge, rebase, cherry-pick, revert or patch series in progress when the working tree was
// last loaded, and the bisect going on beside it.
class VLGitMergeStatus {
public:
    VLGitMergeStatus() = default;
    static VLGitMergeStatus mergeStatusWithGitMergeState(const ZODivMergeState& state);

    VLGitMergeMode mergeMode() const { return m_mergeMode; }
    const std::optional<QString>& originalRevision() const { return m_originalRevision; }
    const std::optional<QString>& mergedRevision() const { return m_mergedRevision; }
    const std::optional<QString>& nextSequenceRevision() const { return m_nextSequenceRevision; }
    const std::optional<QString>& lastSequenceRevision() const { return m_lastSequenceRevision; }
    unsigned nextSequenceStep() const { return m_nextSequenceStep; }
    unsigned lastSequenceStep() const { return m_lastSequenceStep; }
    // The command of the user's exec line that stopped a rebase; none when another step stopped it.
    const std::optional<QString>& stoppedExecCommand() const { return m_stoppedExecCommand; }
    // A rebase stopped before its first step and before it checked out the new base: a Continue
    // would pick its commits onto the branch itself.
    bool isBeforeCheckoutOfNewBase() const { return m_isBeforeCheckoutOfNewBase; }
    // A rebase that signs its commits as signing stood when it began, whatever it says now.
    bool signsAsStarted() const { return m_signsAsStarted; }
    const std::optional<QString>& mergeCommitMessage() const { return m_mergeCommitMessage; }
    double mergeTimestamp() const { return m_mergeTimestamp; }
    // A patch series stopped on a patch that did not apply.
    bool hasUnappliedPatch() const { return m_hasUnappliedPatch; }
    // A rebase stopped while it makes a squash or fixup onto HEAD: a commit here amends HEAD.
    bool isSquashingIntoHEAD() const { return m_isSquashingIntoHEAD; }
    // A rebase stopped on conflicts whose step's commit is not made yet: continued with nothing
    // staged, the commit is left out.
    bool isStoppedCommitPending() const { return m_isStoppedCommitPending; }
    // The stash commit git keeps the local changes in until the rebase or merge ends (run with
    // --autostash); none when it keeps none.
    const std::optional<QString>& autostash() const { return m_autostash; }
    // The branch (or commit) a bisect in progress started from; none without a bisect.
    const std::optional<QString>& bisectStart() const { return m_bisectStart; }
    // The full ref name of the branch a rebase rewrites; none for a rebase of a detached HEAD.
    const std::optional<QString>& rebasedBranch() const { return m_rebasedBranch; }

    friend bool operator==(const VLGitMergeStatus&, const VLGitMergeStatus&) = default;

private:
    VLGitMergeMode m_mergeMode = VLGitMergeMode::None;
    std::optional<QString> m_originalRevision;
    std::optional<QString> m_mergedRevision;
    std::optional<QString> m_nextSequenceRevision;
    std::optional<QString> m_lastSequenceRevision;
    unsigned m_nextSequenceStep = 0;
    unsigned m_lastSequenceStep = 0;
    std::optional<QString> m_stoppedExecCommand;
    bool m_isBeforeCheckoutOfNewBase = false;
    bool m_signsAsStarted = false;
    std::optional<QString> m_mergeCommitMessage;
    double m_mergeTimestamp = 0;
    bool m_hasUnappliedPatch = false;
    bool m_isSquashingIntoHEAD = false;
    bool m_isStoppedCommitPending = false;
    std::optional<QString> m_autostash;
    std::optional<QString> m_bisectStart;
    std::optional<QString> m_rebasedBranch;
};
