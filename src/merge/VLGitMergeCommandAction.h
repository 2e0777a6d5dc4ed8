#pragma once

#include "VLGitWorkingCopyAction.h"

#include <functional>

class VLGitWorkingTreeManager;

// Base of the working-copy actions that start, go on with, end or replay a merge-like process.
// The subclass's main step is one command of the working-tree manager (or a chain of them);
// around it the action posts its start and end notifications, and afterwards branches and the
// working tree reload, also after a failure, which may have left a process in progress or moved
// it a step on. An auto-stash the user wants back that a stop leaves waiting comes back when the
// process ends: after Abort, the last Continue or the undo's return to the start.
class VLGitMergeCommandAction : public VLGitWorkingCopyAction {
public:
    struct Texts {
        QString performing; // while the main step runs
        QString performed;
        QString finished;
    };
    VLGitMergeCommandAction(const std::shared_ptr<VLGitRepository>& repository,
                            VLGitWorkingCopyUpdateAction updateAction, quint64 actionOptions);

    // git replays a process commit by commit: stopped half-way, a rebase leaves a half-made
    // branch, and an action ended while git goes on keeps the local changes on the stash. The
    // main step runs to its end, which ends the action.
    bool isCancellable() const override { return !m_isPerformingMainAction; }

    // Where the main step left HEAD, read by git as the step ended; empty when it was not read.
    const QString& headCommitHashAfterMainAction() const { return m_headCommitHashAfterMainAction; }
    // Where HEAD was as git began the main step: the commit an undo goes back to, which may be newer
    // than the window's branches when a commit was made outside just before; empty when not read.
    const QString& headCommitHashBeforeMainAction() const { return m_headCommitHashBeforeMainAction; }

protected:
    // Runs the main step; the handler, called once from any thread, ends it.
    virtual void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) = 0;
    virtual Texts texts() const = 0;
    // Names of the notifications posted when the main step is about to start and once the action
    // ended, whatever the outcome (the end's carries the error it ended with); empty for none.
    virtual QString startNotificationName() const { return {}; }
    virtual QString endNotificationName() const { return {}; }

    std::shared_ptr<VLGitWorkingTreeManager> workingTreeManager() const;
    // For the main step's operation: records headCommitHashBeforeMainAction on its worker thread.
    std::function<void(const QString&)> startCommitRecorder();

    void main() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidFailToPerformMainActionWithError(const ErrorPtr& error) override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;

private:
    void postEndNotification(const ErrorPtr& error);

    bool m_isPerformingMainAction = false;
    // Both written on the step's worker thread before the step's end reaches the main thread.
    QString m_headCommitHashAfterMainAction;
    QString m_headCommitHashBeforeMainAction;
};
