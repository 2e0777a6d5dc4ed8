#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class VLWorkingCopyCommitViewController;

// The band between the status header and the file list: the commit composer, or while a merge,
// rebase, cherry-pick, revert or patch series needs the user, a pane naming what is in progress.
// The band is as high as what it shows. Main thread only.
class VLWorkingCopyCommitAreaViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    enum class Content { CommitComposer, MergeStatus, RebaseStatus, MergeSequenceStatus, PatchSeriesStatus };

    explicit VLWorkingCopyCommitAreaViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                   QObject* parent = nullptr);
    ~VLWorkingCopyCommitAreaViewController() override;

    // Chosen from the working tree's merge status and its unmerged entries.
    Content contentForWorkingTree() const;
    Content shownContent() const { return m_shownContent; }
    // What the pane asks of the user.
    QString mergeStatusText() const;
    // "Rebasing 1a2b3c4 (1 of 2)", "Cherry-Picking 1a2b3c4 (2 more)", "Applying patch 1 of 2:
    // Subject"; empty when there is no step.
    QString currentStepText() const;
    // A stopped commit or patch whose changes are all gone: nothing unmerged, nothing staged.
    bool isEmptyStop() const;
    // Where git keeps the local changes while the process goes on (run with --autostash), and what
    // puts them back; empty when it keeps none.
    QString autostashText() const;
    // "2 Unresolved Conflicts", counting unmerged files.
    QString mergeStatusTitleText() const;
    void updateContentViewIfNeeded();
    void updateComposeCommitMessage(const QString& message);
    VLWorkingCopyCommitViewController* commitViewController() const { return m_commitViewController.get(); }

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    // The stash a stopped command's auto-stash made is named once the stashes are read.
    void repositoryDidUpdateStashes(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidStartCheckout(const Notification& notification) override;
    void repositoryDidFinishCheckout(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    // "rebase", "cherry-pick"...: the process in progress, as a sentence names it.
    QString processName() const;

    Content m_shownContent = Content::CommitComposer;
    std::unique_ptr<VLWorkingCopyCommitViewController> m_commitViewController;
    QWidget* m_commitView = nullptr;
    QWidget* m_statusPane = nullptr;
    QLabel* m_autostashLabel = nullptr;
    QLabel* m_statusTitleLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_stepLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_continueButton = nullptr;
    QPushButton* m_skipButton = nullptr;
};
