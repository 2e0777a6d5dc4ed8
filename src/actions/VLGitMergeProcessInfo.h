#pragma once

#include "VLGitAutoStashAnswer.h"
#include "VLGitMergeSequenceStep.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The command that started a merge-like process.
enum class VLGitMergeMethodType : qint64 {
    None = 0,
    Merge = 1,
    Rebase = 2,
    CherryPick = 3,
    Revert = 4,
    InteractiveRebase = 5
};

// The merge-process record of one merge-like command: how it started, where HEAD was then, and the
// user's resolution of each stop it made, so that it can be undone, run again and replayed. Each
// kind of command adds what running it again needs. Main thread only; held in memory only.
class VLGitMergeProcessInfo {
public:
    VLGitMergeProcessInfo() = default;
    virtual ~VLGitMergeProcessInfo() = default;
    // Every field of the record and its kind; the steps as they are now (later steps added to this
    // record do not reach the copy).
    virtual std::shared_ptr<VLGitMergeProcessInfo> copy() const;

    VLGitMergeMethodType originalMethodType() const { return m_originalMethodType; }
    void setOriginalMethodType(VLGitMergeMethodType type) { m_originalMethodType = type; }
    // HEAD's branch (empty when detached) and commit when the command started: what undo returns to.
    const QString& targetHEADRefName() const { return m_targetHEADRefName; }
    void setTargetHEADRefName(const QString& refName) { m_targetHEADRefName = refName; }
    const QString& targetCommitHash() const { return m_targetCommitHash; }
    void setTargetCommitHash(const QString& commitHash) { m_targetCommitHash = commitHash; }
    // HEAD's commit once the command and its continues ended; an undo refuses when HEAD moved since.
    const QString& resultCommitHash() const { return m_resultCommitHash; }
    void setResultCommitHash(const QString& commitHash) { m_resultCommitHash = commitHash; }
    // The message of the commit that concludes the process, as the user last composed it.
    const QString& commitMessage() const { return m_commitMessage; }
    void setCommitMessage(const QString& message) { m_commitMessage = message; }
    // The merge stop git was first found at for this record: the commit in MERGE_HEAD (none for a
    // squash) and when git wrote the merge's state. A merge begun anew over the same commits, once
    // this one ended outside (committed in a terminal and reset away), is not this record's stop.
    // None until the stop was found, and again while the command runs again.
    struct MergeStop {
        std::optional<QString> mergedRevision;
        double timestamp = 0;
        friend bool operator==(const MergeStop&, const MergeStop&) = default;
    };
    const std::optional<MergeStop>& mergeStop() const { return m_mergeStop; }
    void setMergeStop(const std::optional<MergeStop>& stop) { m_mergeStop = stop; }

    // For a command that leaves its result uncommitted with nothing in progress for git to abort
    // (a cherry-pick or revert without committing): the index and the files it may write as they
    // were before it ran, and what it left in them once it ended, as the pending snapshot of the
    // area that takes it; its undo puts them back.
    const QVariant& snapshotBeforeCommand() const { return m_snapshotBeforeCommand; }
    void setSnapshotBeforeCommand(const QVariant& snapshot) { m_snapshotBeforeCommand = snapshot; }

    // What the process left in the files at the stop it is at, as the pending snapshot of the area
    // that takes it: an undo that aborts the process there must find them as they were.
    const QVariant& localChangesAtStop() const { return m_localChangesAtStop; }
    void setLocalChangesAtStop(const QVariant& snapshot) { m_localChangesAtStop = snapshot; }
    // How the user answered the stash question when the command first ran, given again when it
    // runs again; none while it was not asked.
    const std::optional<VLGitAutoStashAnswer>& autoStashAnswer() const { return m_autoStashAnswer; }
    void setAutoStashAnswer(const std::optional<VLGitAutoStashAnswer>& answer) { m_autoStashAnswer = answer; }

    const QList<VLGitMergeSequenceStep>& steps() const { return m_steps; }
    QList<VLGitMergeSequenceStep>& steps() { return m_steps; }
    void setSteps(const QList<VLGitMergeSequenceStep>& steps) { m_steps = steps; }
    // The 1-based number of the stop the process is at (0 before the first stop), and the stop at
    // which a continue ended it (0 while it has not ended so).
    qint64 currentSequenceStep() const { return m_currentSequenceStep; }
    void setCurrentSequenceStep(qint64 step) { m_currentSequenceStep = step; }
    qint64 finalSequenceStep() const { return m_finalSequenceStep; }
    void setFinalSequenceStep(qint64 step) { m_finalSequenceStep = step; }

protected:
    VLGitMergeProcessInfo(const VLGitMergeProcessInfo&) = default;
    VLGitMergeProcessInfo& operator=(const VLGitMergeProcessInfo&) = default;

private:
    VLGitMergeMethodType m_originalMethodType = VLGitMergeMethodType::None;
    QString m_targetHEADRefName;
    QString m_targetCommitHash;
    QString m_resultCommitHash;
    QString m_commitMessage;
    std::optional<MergeStop> m_mergeStop;
    QVariant m_snapshotBeforeCommand;
    QVariant m_localChangesAtStop;
    std::optional<VLGitAutoStashAnswer> m_autoStashAnswer;
    QList<VLGitMergeSequenceStep> m_steps;
    qint64 m_currentSequenceStep = 0;
    qint64 m_finalSequenceStep = 0;
};
