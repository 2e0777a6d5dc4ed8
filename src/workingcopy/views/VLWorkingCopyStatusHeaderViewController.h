#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class VLRefControl;
class VLWorkingCopyActionSenderValidator;
class VLWorkingCopyChangeTrackingMenuGenerator;
class VLWorkingCopyCheckoutMenuGenerator;

// The strip at the top of the status column: the checked-out branch, whose menu checks out another
// one, and the branch it tracks, whose menu changes the tracking; or, while a merge, rebase,
// cherry-pick or revert is in progress, a line saying so with Abort (and Continue during an
// interactive rebase). Refreshed by the repository's notifications. It answers the tracking
// menu's "setUpstreamBranch:" and "unsetUpstreamBranch:" for the head branch.
class VLWorkingCopyStatusHeaderViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLWorkingCopyStatusHeaderViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                     QObject* parent = nullptr);
    ~VLWorkingCopyStatusHeaderViewController() override;

    // The merge header's text; empty outside a merge.
    QString mergeStatusHeaderLabel() const;
    // "Bisect in progress (started on main)"; empty without a bisect.
    QString bisectStatusHeaderLabel() const;
    // How wide the header must be to show its merge line whole beside Abort and Continue; 0
    // outside a merge.
    int mergeLineWidth();
    QMenu* checkoutMenu();
    QMenu* changeTrackingMenu();

    bool validateUserInterfaceItem(QAction* item) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewComponents() override;

private:
    VLWorkingCopyCheckoutMenuGenerator& checkoutMenuGenerator();
    VLWorkingCopyChangeTrackingMenuGenerator& changeTrackingMenuGenerator();
    void refresh();
    void updateRefControl();
    void validateMenu(QMenu* menu);

    std::unique_ptr<VLWorkingCopyActionSenderValidator> m_branchActionsValidator;
    std::unique_ptr<VLWorkingCopyCheckoutMenuGenerator> m_checkoutMenuGenerator;
    std::unique_ptr<VLWorkingCopyChangeTrackingMenuGenerator> m_changeTrackingMenuGenerator;
    bool m_changeTrackingMenuGeneratorNeedsUpdate = true;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    VLRefControl* m_refControl = nullptr;
    QPushButton* m_abortButton = nullptr;
    QPushButton* m_continueButton = nullptr;
};
