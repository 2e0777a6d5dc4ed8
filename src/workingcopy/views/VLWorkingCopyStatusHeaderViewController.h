#pragma once

#include "VLAbstractRepositoryViewController.h"

class QLabel;
class QPushButton;

// The strip at the top of the status column: the checked-out branch and the branch it tracks, or,
// while a merge, rebase, cherry-pick or revert is in progress, a line saying so with Abort (and
// Continue during an interactive rebase). Refreshed by the repository's notifications.
class VLWorkingCopyStatusHeaderViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLWorkingCopyStatusHeaderViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                     QObject* parent = nullptr);

    // What the header shows; the merge label is empty outside a merge.
    QString refTitle() const;
    QString mergeStatusHeaderLabel() const;

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewComponents() override;

private:
    void refresh();

    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_abortButton = nullptr;
    QPushButton* m_continueButton = nullptr;
};
