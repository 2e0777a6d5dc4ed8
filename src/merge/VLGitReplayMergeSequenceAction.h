#pragma once

#include "VLGitMergeCommandAction.h"

class VLGitInteractiveRebaseMergeProcessInfo;
class VLGitMergeProcessInfo;

// Brings a merge-like process back to one of its recorded stops: git cannot step a sequence
// backwards, so the action (optionally) returns HEAD to the commit the command started from, runs
// the recorded command again and then, for each stop up to the target, puts the user's resolution
// back and continues to the next. The first failure ends it where it got to; a stop on conflicts
// of the command or a continue is the expected way there.
class VLGitReplayMergeSequenceAction : public VLGitMergeCommandAction {
public:
    explicit VLGitReplayMergeSequenceAction(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<const VLGitMergeProcessInfo>& mergeProcessInfo() const
    {
        return m_mergeProcessInfo;
    }
    void setMergeProcessInfo(const std::shared_ptr<const VLGitMergeProcessInfo>& info)
    {
        m_mergeProcessInfo = info;
    }
    // The stop to arrive at (0: the command's first run alone); never above the recorded steps.
    qint64 targetStep() const { return m_targetStep; }
    void setTargetStep(qint64 step) { m_targetStep = step; }
    // Whether the resolution of the target stop is put back too, or its conflicts stay open.
    bool appliesLastSnapshot() const { return m_appliesLastSnapshot; }
    void setAppliesLastSnapshot(bool applies) { m_appliesLastSnapshot = applies; }

    // Whether git ran the recorded command again, to a stop or through: before that a failure left
    // the repository as the replay found it.
    bool hasRunCommand() const { return m_hasRunCommand; }

    bool createsLeaseValue() const override;

    // Runs a history rewrite again from its record; the handler, called once from any thread, ends
    // with the rewrite's error (a stop on conflicts is VLGitMergeConflictError). History rewriting
    // lies above this area and installs it at start; without it such a record cannot be replayed.
    using InteractiveRebaseRunner =
        std::function<void(const std::shared_ptr<VLGitRepository>& repository,
                           const VLGitInteractiveRebaseMergeProcessInfo& info,
                           std::function<void(const ErrorPtr&)> completionHandler)>;
    static void setInteractiveRebaseRunner(InteractiveRebaseRunner runner);

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;

private:
    using Handler = std::function<void(const ErrorPtr&)>;
    void runCommand(Handler handler);
    // Stop `step` reached: HEAD as the user left it, its resolution back, then on to the next.
    void replayStep(qint64 step, bool onConflicts, Handler handler);
    void restoreStepSnapshot(qint64 step, Handler handler);
    // Whether the recorded stop is one the run reaches without a conflict (an edit step's).
    bool stopsForTheUser(qint64 step) const;
    void continueAfterStep(qint64 step, Handler handler);
    // The handler on the main queue, while the action lives.
    Handler onMainQueue(std::function<void(VLGitReplayMergeSequenceAction&, const ErrorPtr&)> next);

    std::shared_ptr<const VLGitMergeProcessInfo> m_mergeProcessInfo;
    qint64 m_targetStep = 0;
    bool m_appliesLastSnapshot = false;
    bool m_hasRunCommand = false;
};
