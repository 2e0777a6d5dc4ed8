#pragma once

#include "VLGitWorkingCopyProgressController.h"
#include "VLNavigableViewController.h"

#include <QPointer>

class QVBoxLayout;
class VLWorkingCopyContainerViewController;
class VLWorkingCopyProgressViewController;

inline constexpr char VLWorkingCopyNavigationIdentifier[] = "mainView.Repository.WorkingCopy";

// The working copy of a repository window: the status column beside the selected file's detail,
// replaced by the progress view while a change of the working copy runs long enough to be seen.
// Children are made on first use and only their views move. Main thread only.
class VLWorkingCopyViewController : public VLNavigableViewController,
                                    public VLGitWorkingCopyProgressControllerDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyViewController(QObject* parent = nullptr);
    ~VLWorkingCopyViewController() override;
    // The repository window's working copy comes from here from now on.
    static void registerContentViewControllerFactory();

    VLWorkingCopyContainerViewController* workingCopyContainerViewController();
    VLWorkingCopyProgressViewController* workingCopyProgressViewController();
    KDViewController* currentViewController() const { return m_currentViewController; }

    // Handed down to the composer; an empty message leaves its text alone.
    void updateComposeCommitMessage(const QString& message) override;
    void displayWorkingCopyView();
    void displayWorkingCopyProgressView();
    void update() override;

    void workingCopyProgressControllerDidStartReceivingProgress(VLGitWorkingCopyProgressController&) override;
    void
    workingCopyProgressControllerDidFinishReceivingProgress(VLGitWorkingCopyProgressController&) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    void displayViewController(KDViewController* viewController);
    VLGitWorkingCopyProgressController& workingCopyProgressController();

    std::unique_ptr<VLWorkingCopyContainerViewController> m_containerViewController;
    std::unique_ptr<VLWorkingCopyProgressViewController> m_progressViewController;
    std::shared_ptr<VLGitWorkingCopyProgressController> m_progressController;
    ObserverToken m_viewSettingsToken;
    ObserverToken m_workingTreeToken;
    ObserverToken m_workingCopyToken;
    KDViewController* m_currentViewController = nullptr;
    // The widget that had the keyboard in the view last swapped out.
    QPointer<QWidget> m_focusBeforeSwap;
    QVBoxLayout* m_layout = nullptr;
};
